#pragma once

#include "Engine/Base/Value.h"

#include <optional>
#include <string>
#include <vector>

/// The device's customer support service. This platform's stand-in keeps its install, the logged-in player, the
/// breadcrumbs and the conversation in "Services/support.json" across restarts, opens its sheets and answers the
/// player's messages on a later frame, and logs each call to "Services/support.jsonl" (never a push token). The
/// setting "support.answer" makes it answer, fail or never answer. Its sheets say that nothing leaves the machine.
/// Main thread only.
namespace Axle::SupportDesk {

enum class SheetKind { Faqs, FaqSection, FaqQuestion, Conversation };

/// One line of a conversation.
struct Message {
    /// "player" or "support".
    std::string author;
    std::string text;
};

/// What the support sheet shows above the game; any dismiss closes it.
struct Sheet {
    SheetKind kind = SheetKind::Faqs;
    std::string title;
    /// FAQ titles or answers, or the conversation's lines as "author: text".
    std::vector<std::string> lines;
    /// The text the player's next message starts with, in a conversation.
    std::string draft;
    std::string note;
};

/// The service starts once installed; requests before that are refused.
void Install(const std::string& appId, const std::string& domain, const ValueMap& configuration);
bool IsInstalled();
/// The user data holds "userId" and, optionally, "userEmail" and "userName".
void Login(const ValueMap& userData);
/// The logged-in player's id; empty before any log-in.
std::string LoggedInUser();
void RegisterPushToken(const std::string& token);
bool HasPushToken();
void HandlePush(const ValueMap& data);
void LeaveBreadcrumb(const std::string& breadcrumb);
std::vector<std::string> Breadcrumbs();

void ShowFaqs(const ValueMap& configuration);
void ShowFaqSection(const std::string& sectionId, const ValueMap& configuration);
void ShowSingleFaq(const std::string& questionId, const ValueMap& configuration);
/// "conversationPrefillText" in the configuration becomes the draft.
void ShowConversation(const ValueMap& configuration);

/// The player sends a message in the open conversation; support answers on a later frame.
void SendMessage(const std::string& text);
std::vector<Message> Conversation();

/// Opens what was asked and answers what waits; called once a frame by whoever uses the service.
void Update();
std::optional<Sheet> CurrentSheet();
void DismissSheet();

} // namespace Axle::SupportDesk
