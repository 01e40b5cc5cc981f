#include "Platform/AppAnalytics/AppAnalytics.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/World.h"
#include "Platform/ServiceLog.h"

namespace Axle::AppAnalytics {

namespace {

enum class CheckAnswer { Succeed, Fail, Never };

const Setting k_answer{"appAnalytics.dependencies", CheckAnswer::Succeed,
                       "How the app analytics dependency check answers: Succeed, Fail or Never"};

constexpr std::string_view k_service = "appanalytics";

} // namespace

void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) {
    const CheckAnswer answer = k_answer();
    ServiceLog::Append(k_service, "checkDependencies", {{"answer", Value(EnumName(answer))}});
    if (answer == CheckAnswer::Never) {
        return;
    }
    const DependencyStatus status =
        answer == CheckAnswer::Succeed ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    World::Post([onComplete = std::move(onComplete), status] {
        ServiceLog::Append(k_service, "dependenciesChecked", {{"status", Value(EnumName(status))}});
        onComplete(status);
    });
}

} // namespace Axle::AppAnalytics
