#pragma once

#include <string>

namespace Axle {

/// The web pages that the menus open, each a setting ("web.privacyPolicy", "web.termsOfService", "web.betaForum"),
/// so that a build or a player's settings can point them elsewhere. A template's own address wins when it has one.
namespace UIWebAddresses {

std::string PrivacyPolicy();
std::string TermsOfService();
/// Empty by default: no forum.
std::string BetaForum();
/// The template's address when it is set, else the setting's.
std::string Choose(const std::string& templateAddress, const std::string& setting);

} // namespace UIWebAddresses
} // namespace Axle
