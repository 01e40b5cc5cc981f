#pragma once

#include "Engine/Scene/Component.h"

#include <string>
#include <vector>

namespace Axle {

/// The "Save Game" section of the developer panel: wipe everything and quit, leave the online leaderboards, sync the
/// cloud copy, or open the save-conflict popup.
class DebugSaveGame : public Component {
public:
    /// Deletes every saved value, the engine's own preferences, the replays and the local leaderboards, then quits.
    static void ResetEverything();

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// The "Language" section: the system language as the device reports it.
class DebugSwitchLanguage : public Component {
protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// The "FB Test User" section: signs in as one of the authored social-network test users.
class DebugSwitchUser : public Component {
public:
    struct FbTestUser {
        AXLE_FIELDS(userName, accessCode)
        std::string userName;
        std::string accessCode;
    };

    AXLE_FIELDS(m_users)

    std::vector<FbTestUser> m_users;

    /// The code of the setting "debug.testUserCode.<userName>" when one is given, else the authored one.
    static std::string AccessCodeOf(const FbTestUser& user);
    /// Remembers the user's name and signs in with the access code. The code is kept for this run only: the device
    /// has no protected storage for credentials here, and nothing reads it back.
    void SwitchTo(const FbTestUser& user);
    void Clear();
    const std::string& CurrentAccessCode() const { return m_accessCode; }

    static constexpr std::string_view k_userNameKey = "FbTestUserName";
    /// The key that the access code would be kept under in protected credential storage, which this device lacks.
    static constexpr std::string_view k_userCodeKey = "FbTestUserCode";

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void DrawSection();

    std::string m_accessCode;
};

} // namespace Axle
