#include "Plugins/WexelCore/WexelLog/Interface/ILoggingProvider.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Component.h"
#include "Plugins/WexelCore/CallStack.h"

namespace Axle {

void LoggingProviderBase::SetAdditionalData(std::string platform, std::string appVersion, std::string dataVersion,
                                            std::string userId, std::string serverEnvironment) {
    m_platform = std::move(platform);
    m_appVersion = std::move(appVersion);
    m_dataVersion = std::move(dataVersion);
    m_userId = std::move(userId);
    m_serverEnvironment = std::move(serverEnvironment);
}

std::string ReferenceText(const Object* referenceObject) {
    if (!referenceObject) {
        return {};
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(referenceObject)) {
        return object->FullName() + " (SceneObject)";
    }
    if (const auto* component = dynamic_cast<const Component*>(referenceObject)) {
        return component->Owner().FullName() + " (" + TypeName(typeid(*component)) + ")";
    }
    return TypeName(typeid(*referenceObject));
}

TracedError::TracedError(const std::string& message) : std::runtime_error(message) {
    for (const std::string& frame : CallStackFrames(1)) {
        m_stackTrace += frame + "\n";
    }
}

std::string StackTraceOf(const std::exception& e) {
    const auto* traced = dynamic_cast<const TracedError*>(&e);
    return traced ? traced->StackTrace() : std::string();
}

} // namespace Axle
