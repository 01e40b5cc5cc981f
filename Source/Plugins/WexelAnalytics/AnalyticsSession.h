#pragma once

#include <string>

namespace Axle {

/// One analytics session, named by a GUID in its 36-character lower-case form.
class AnalyticsSession {
public:
    AnalyticsSession() { GenerateSessionId(); }

    const std::string& SessionID() const { return m_sessionId; }
    void GenerateSessionId();
    void ExpireSession() { GenerateSessionId(); }

private:
    std::string m_sessionId;
};

} // namespace Axle
