/*
 * Simulates a support service whose calls are logged, refused until an app id is set, and partly
 * answered later. Requests for a sheet wait in a queue, and Update turns them into the current
 * sheet, which SupportSheet draws. Messages go into the conversation at once, while their replies
 * are counted and written by Update. The state belongs to the world and is read from disk on first
 * use through Loaded; changes to its saved part are written back by Store.
 */
#include "Platform/Support/SupportDesk.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Resources.h"
#include "Platform/ServiceLog.h"
#include "Platform/Sheets/ServiceSheets.h"

#include <deque>

namespace Axle::SupportDesk {

namespace {

// Answer opens sheets and replies. Fail drops queued requests with a log entry and leaves replies
// waiting. Never touches neither, so both keep waiting.
enum class Answer { Answer, Fail, Never };

const Setting k_answer{"support.answer", Answer::Answer,
                       "How the local support service answers: Answer, Fail or Never"};

constexpr std::string_view k_service = "support";
constexpr std::string_view k_note = "Local support: nothing you write here leaves this machine";
constexpr std::string_view k_reply = "Thanks for writing. This is the local support service: nobody reads it.";
constexpr std::size_t k_maxBreadcrumbs = 100;

// The id is empty for the full FAQ list and for a conversation; the draft is filled for a
// conversation only.
struct Request {
    SheetKind kind;
    std::string id;
    std::string draft;
};

// Store saves the app id, user, token flag, breadcrumbs and conversation. Requests, waiting
// replies and the open sheet live in memory only, so a restart begins without them.
struct State {
    bool loaded = false;
    std::string appId;
    std::string user;
    bool hasToken = false;
    std::vector<std::string> breadcrumbs;
    std::vector<Message> conversation;
    std::deque<Request> requests;
    int pendingReplies = 0;
    std::optional<Sheet> sheet;
};
WorldLocal<State> g_state;

ValueList Texts(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// Every access that may come first goes through here, so the saved state is in place before it is
// read or changed. On a damaged file the whole state is replaced, which also drops lists that were
// half read; `loaded` is set again because a new State has it false.
State& Loaded() {
    return ServiceLog::ReadStateOnce(
        *g_state, k_service,
        [](State& state, const Value& saved) {
            state.appId = saved["appId"].AsText();
            state.user = saved["user"].AsText();
            state.hasToken = saved["hasToken"].AsBool();
            for (const Value& crumb : saved["breadcrumbs"].AsList()) {
                state.breadcrumbs.push_back(crumb.AsText());
            }
            for (const Value& line : saved["conversation"].AsList()) {
                state.conversation.push_back({line["author"].AsText(), line["text"].AsText()});
            }
        },
        [](State& state) {
            // A damaged file: the service starts as on a fresh install.
            state = State{.loaded = true};
        });
}

// Takes the state as it stands and does not load it. Callers must have gone through Loaded or
// Accept first, or the defaults would overwrite the saved file.
void Store() {
    const State& state = *g_state;
    ValueList conversation;
    for (const Message& message : state.conversation) {
        conversation.emplace_back(ValueMap{{"author", Value(message.author)}, {"text", Value(message.text)}});
    }
    const ValueMap all{{"appId", Value(state.appId)},
                       {"user", Value(state.user)},
                       {"hasToken", Value(state.hasToken)},
                       {"breadcrumbs", Value(Texts(state.breadcrumbs))},
                       {"conversation", Value(std::move(conversation))}};
    ServiceLog::WriteState(k_service, Value(all));
}

/// Logs the call and tells whether the service takes it.
bool Accept(std::string_view call, ValueMap details = {}) {
    // A non-empty app id is what counts as installed, and since it is saved, it still counts after
    // a restart. A refused call is logged too, with "accepted" false.
    const bool installed = !Loaded().appId.empty();
    details.Append("accepted", Value(installed));
    ServiceLog::Append(k_service, call, std::move(details));
    return installed;
}

// A missing key and a value that is not text both give an empty string, so a caller cannot tell
// them apart.
std::string TextOf(const ValueMap& map, std::string_view key) {
    const Value* value = map.Find(key);
    return value && value->IsText() ? value->AsText() : std::string();
}

const ValueList& FaqSections() {
    // The function returns a reference, so the empty list has to outlive the call.
    static const ValueList none;
    const Value& document = Resources::LoadDocument("SupportFaq");
    return document.IsMap() && document["sections"].IsList() ? document["sections"].AsList() : none;
}

Sheet FaqSheet(const Request& request) {
    Sheet sheet{request.kind, "Frequently asked questions", {}, {}, std::string(k_note)};
    for (const Value& section : FaqSections()) {
        // For a single question the section does not matter: the search below runs through all
        // sections and compares question ids instead.
        const bool wanted = request.kind == SheetKind::Faqs || section["id"].AsText() == request.id;
        for (const Value& question : section["questions"].AsList()) {
            if (request.kind == SheetKind::FaqQuestion) {
                if (question["id"].AsText() == request.id) {
                    sheet.title = question["title"].AsText();
                    sheet.lines = {question["answer"].AsText()};
                }
            } else if (wanted) {
                sheet.lines.push_back(question["title"].AsText());
            }
        }
        if (request.kind == SheetKind::FaqSection && wanted) {
            sheet.title = section["title"].AsText();
        }
    }
    // An unknown id "q9" gives the line: Nothing was found for "q9". A section that exists but has
    // no questions ends here too, under its own title.
    if (sheet.lines.empty()) {
        sheet.lines = {"Nothing was found for \"" + request.id + "\"."};
    }
    return sheet;
}

// Builds the lines from the whole conversation each time, so the sheet has to be made again after
// each change. The caller chooses the draft: the prefilled text on opening, nothing after sending,
// the present one after a reply.
Sheet ConversationSheet(std::string draft) {
    Sheet sheet{SheetKind::Conversation, "Contact us", {}, std::move(draft), std::string(k_note)};
    for (const Message& message : Loaded().conversation) {
        sheet.lines.push_back(message.author + ": " + message.text);
    }
    return sheet;
}

// Nothing opens yet: an accepted request waits for Update, a refused one leaves only its log
// entry.
void Queue(Request request, std::string_view call, const std::string& id) {
    if (Accept(call, {{"id", Value(id)}})) {
        Loaded().requests.push_back(std::move(request));
    }
}

} // namespace

void Install(const std::string& appId, const std::string& domain, const ValueMap& configuration) {
    // Does not go through Accept, which would refuse it before the first install. Only the app id
    // is kept; the domain and configuration are just logged.
    State& state = Loaded();
    state.appId = appId;
    Store();
    ServiceLog::Append(k_service, "install",
                       {{"appId", Value(appId)}, {"domain", Value(domain)}, {"configuration", Value(configuration)}});
}

bool IsInstalled() {
    return !Loaded().appId.empty();
}

void Login(const ValueMap& userData) {
    const std::string user = TextOf(userData, "userId");
    if (Accept("login", {{"userId", Value(user)}})) {
        Loaded().user = user;
        Store();
    }
}

std::string LoggedInUser() {
    return Loaded().user;
}

void RegisterPushToken(const std::string& token) {
    // The token is a credential of the device: the log shows only that one came.
    if (Accept("registerPushToken", {{"tokenLength", Value(static_cast<std::int32_t>(token.size()))}})) {
        // Only whether a token came is kept, and an empty token clears the flag.
        Loaded().hasToken = !token.empty();
        Store();
    }
}

bool HasPushToken() {
    return Loaded().hasToken;
}

void HandlePush(const ValueMap& data) {
    // Logs how many keys the push held, not their contents, and changes no state.
    Accept("handlePush", {{"keys", Value(static_cast<std::int32_t>(data.size()))}});
}

void LeaveBreadcrumb(const std::string& breadcrumb) {
    if (Accept("leaveBreadcrumb", {{"text", Value(breadcrumb)}})) {
        std::vector<std::string>& crumbs = Loaded().breadcrumbs;
        crumbs.push_back(breadcrumb);
        // Each call adds one entry, so removing one is enough: the 101st breadcrumb pushes out the
        // oldest.
        if (crumbs.size() > k_maxBreadcrumbs) {
            crumbs.erase(crumbs.begin());
        }
        Store();
    }
}

std::vector<std::string> Breadcrumbs() {
    return Loaded().breadcrumbs;
}

void ShowFaqs(const ValueMap& /*configuration*/) {
    Queue({SheetKind::Faqs, {}, {}}, "showFaqs", {});
}

void ShowFaqSection(const std::string& sectionId, const ValueMap& /*configuration*/) {
    Queue({SheetKind::FaqSection, sectionId, {}}, "showFaqSection", sectionId);
}

void ShowSingleFaq(const std::string& questionId, const ValueMap& /*configuration*/) {
    Queue({SheetKind::FaqQuestion, questionId, {}}, "showSingleFaq", questionId);
}

void ShowConversation(const ValueMap& configuration) {
    Queue({SheetKind::Conversation, {}, TextOf(configuration, "conversationPrefillText")}, "showConversation", {});
}

void SendMessage(const std::string& text) {
    State& state = Loaded();
    // Without an open conversation the text is dropped and not logged. Accept is not needed, since
    // such a sheet only comes from an accepted request.
    if (!state.sheet || state.sheet->kind != SheetKind::Conversation || text.empty()) {
        return;
    }
    // Only the length goes to the log; the text itself is stored with the conversation.
    ServiceLog::Append(k_service, "sendMessage", {{"length", Value(static_cast<std::int32_t>(text.size()))}});
    state.conversation.push_back({"player", text});
    ++state.pendingReplies;
    Store();
    state.sheet = ConversationSheet({});
}

std::vector<Message> Conversation() {
    return Loaded().conversation;
}

void Update() {
    // Comes before the early return, so the sheets are followed even when the service never
    // answers.
    ServiceSheets::Follow();
    State& state = Loaded();
    const Answer answer = k_answer();
    if (answer == Answer::Never) {
        return;
    }
    // The whole queue is emptied in one call and each sheet replaces the one before. With two
    // requests waiting, both are logged as shown but the second one stays.
    while (!state.requests.empty()) {
        const Request request = std::move(state.requests.front());
        state.requests.pop_front();
        if (answer == Answer::Fail) {
            ServiceLog::Append(k_service, "showFailed");
            continue;
        }
        state.sheet = request.kind == SheetKind::Conversation ? ConversationSheet(request.draft) : FaqSheet(request);
        ServiceLog::Append(k_service, "sheetShown", {{"title", Value(state.sheet->title)}});
    }
    if (state.pendingReplies > 0 && answer == Answer::Answer) {
        // Each waiting message gets its own reply: three messages since the last call add three
        // lines, with one save and one log entry.
        for (; state.pendingReplies > 0; --state.pendingReplies) {
            state.conversation.push_back({"support", std::string(k_reply)});
        }
        Store();
        ServiceLog::Append(k_service, "replied");
        if (state.sheet && state.sheet->kind == SheetKind::Conversation) {
            // The draft is carried over unchanged, which lets SupportSheet keep what the player is
            // typing.
            state.sheet = ConversationSheet(state.sheet->draft);
        }
    }
}

std::optional<Sheet> CurrentSheet() {
    return Loaded().sheet;
}

// Closes only the open sheet; queued requests can still open another. No load is needed, as a
// sheet is only ever set after one.
void DismissSheet() {
    g_state->sheet.reset();
}

} // namespace Axle::SupportDesk
