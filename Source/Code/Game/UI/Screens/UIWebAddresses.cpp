/*
 * Reads the menus' web addresses from their settings on every call, keeping no copy of its own,
 * and lets a template's address take precedence over a setting's.
 */
#include "Code/Game/UI/Screens/UIWebAddresses.h"

#include "Engine/Base/Settings.h"

namespace Axle::UIWebAddresses {

namespace {

const Setting<std::string> k_privacyPolicy{"web.privacyPolicy", "https://axlebreak.example/privacy",
                                           "The privacy policy's page, opened from the options and the age gate"};
const Setting<std::string> k_termsOfService{"web.termsOfService", "https://axlebreak.example/terms",
                                            "The terms of service's page, opened from the age gate"};
const Setting<std::string> k_betaForum{"web.betaForum", "", "The beta testers' forum; empty for none"};

} // namespace

std::string PrivacyPolicy() {
    return k_privacyPolicy();
}

std::string TermsOfService() {
    return k_termsOfService();
}

std::string BetaForum() {
    return k_betaForum();
}

// Only a completely empty template address gives way to the setting; a single blank already counts
// as set. The result is empty when both are.
std::string Choose(const std::string& templateAddress, const std::string& setting) {
    return templateAddress.empty() ? setting : templateAddress;
}

} // namespace Axle::UIWebAddresses
