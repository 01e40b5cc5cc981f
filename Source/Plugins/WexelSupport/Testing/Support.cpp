#include "Plugins/WexelSupport/Testing/Support.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelSupport/Providers/Helpshift/HelpshiftSupportStrategy.h"
#include "Plugins/WexelSupport/WexelSupport.h"

namespace Axle::WexelPlatform::Testing::Support {

AXLE_REGISTER(Support, Component);

namespace {

void AddTestTag(ValueMap& /*metadata*/, std::vector<std::string>& tags) {
    tags.emplace_back("TestTag");
}

} // namespace

void Support::OnCreate() {
    // Kept for the rest of the process, as the screen's own lifetime is.
    HelpshiftSupportStrategy::AddMetadataListener(&AddTestTag);
}

void Support::OnFAQSelected() {
    WexelSingleton<WexelSupport>::Get()->ShowFAQ();
}

} // namespace Axle::WexelPlatform::Testing::Support
