/*
 * Tests the remote log provider over real TCP. The fixture points the log settings at a local
 * listener, registers a provider with the log hub and waits for its connection. Messages then go
 * from the hub through the provider to the socket, and NextPayload checks the token and parses the
 * JSON behind it. The tests look at the form of a line, the counting of repeats, the added data,
 * and how failed or lost connections are counted and retried.
 */
#include "Plugins/WexelCore/WexelLog/Strategies/RapidSevenStrategy.h"

#include "Engine/Base/Json.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"
#include "Tests/Support/WorldTest.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace Axle {
namespace {

// The token stands directly before the JSON without a separator, so NextPayload cuts it off by its
// length.
constexpr std::string_view k_token = "0f8a7c1e-5b2d-4e6f-9a3b-1c2d3e4f5a6b";

/// A real TCP listener on 127.0.0.1 at a free port that collects the lines of one connection.
class LineListener {
public:
    LineListener() {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system pick a free one.
        // getsockname reads the choice back after the bind.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The system completes connections for a listening socket by itself, so a client can
        // connect before NextLine gets round to accepting it. Connected relies on this, as nothing
        // accepts while it waits.
        EXPECT_EQ(listen(m_socket, 4), 0);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~LineListener() {
        if (m_connection >= 0) {
            close(m_connection);
        }
        close(m_socket);
    }

    int Port() const { return m_port; }
    /// Closes the connection under way, as a server that went away does; the next one is accepted again.
    void Drop() {
        close(m_connection);
        m_connection = -1;
        // Half a line from the old connection would otherwise end up in front of the first line of
        // the next one.
        m_buffer.clear();
    }

    /// The next whole line, without its line feed; nothing within the time.
    std::optional<std::string> NextLine(std::chrono::milliseconds within = std::chrono::milliseconds(3000)) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            // The buffer is searched before the socket is read, since one read can bring several
            // lines. Those after the first wait here for later calls.
            if (const std::size_t end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            // Without a connection the poll waits for a client, and with one it waits for data.
            // The 20 ms slices let the loop look at the deadline again.
            pollfd waiting{m_connection >= 0 ? m_connection : m_socket, POLLIN, 0};
            if (poll(&waiting, 1, 20) != 1) {
                continue;
            }
            if (m_connection < 0) {
                m_connection = accept(m_socket, nullptr, nullptr);
                continue;
            }
            char chunk[4096];
            const ssize_t got = read(m_connection, chunk, sizeof chunk);
            // Zero means that the peer closed the connection and a negative count is an error.
            // Both give up at once instead of waiting out the time.
            if (got <= 0) {
                return std::nullopt;
            }
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
        return std::nullopt;
    }

private:
    int m_socket = -1;
    int m_connection = -1;
    int m_port = 0;
    std::string m_buffer;
};

class RapidSevenStrategyTest : public WorldTest {
protected:
    // The listener is a member, so it already has its port when this body runs. The settings have
    // to be in place before a test creates its provider.
    RapidSevenStrategyTest() {
        Settings::Set("log.host", "127.0.0.1");
        Settings::Set("log.port", std::to_string(m_listener.Port()));
        Settings::Set("log.token", k_token);
    }

    /// A provider registered with the hub and connected to the listener.
    std::shared_ptr<RapidSevenStrategy> Connected() {
        auto remote = std::make_shared<RapidSevenStrategy>();
        Hub().EnableProvider(remote, LoggingThreshold::Info);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The connection is made in the background, so its state is polled for up to five seconds.
        // The provider is returned even if the time runs out, which is why the first test asserts
        // the connection again.
        while (!remote->CheckConnection() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return remote;
    }

    WexelLog& Hub() { return *WexelSingleton<WexelLog>::Get(); }

    /// The JSON object of the next line, after checking that the line starts with the token.
    ValueMap NextPayload() {
        const std::optional<std::string> line = m_listener.NextLine();
        // An empty map after this failure lets the test go on to its own checks instead of parsing
        // a line that is not there.
        if (!line || !line->starts_with(k_token)) {
            ADD_FAILURE() << "no line with the token: " << line.value_or("(none)");
            return {};
        }
        // The raw text is kept for checks on spacing and on content under any key, which the
        // parsed map cannot answer.
        m_lastJson = line->substr(k_token.size());
        return Json::Parse(m_lastJson).AsMap();
    }

    LineListener m_listener;
    std::string m_lastJson;
};

TEST_F(RapidSevenStrategyTest, ALineCarriesTheTokenAndOneFlatJsonObject) {
    const auto remote = Connected();
    ASSERT_TRUE(remote->CheckConnection());
    // The line feed in the message has to be escaped in the JSON. Sent raw, it would end the line
    // early and NextLine would return half an object.
    Hub().Log("Sec: ", "say \"hi\"\nthen go");

    const ValueMap payload = NextPayload();
    EXPECT_EQ(payload.begin()->first, "section");
    EXPECT_EQ(*payload.Find("section"), "Sec: ");
    EXPECT_EQ(*payload.Find("type"), "Debug");
    EXPECT_EQ(*payload.Find("log"), "say \"hi\"\nthen go");
    EXPECT_EQ(*payload.Find("num"), "1");
    EXPECT_FALSE(payload.Contains("stack"));
    // The search starts at "num" because the section and message before it contain spaces of their
    // own. From there on, no padding is allowed.
    EXPECT_EQ(m_lastJson.find(' ', m_lastJson.find("\"num\"")), std::string::npos);
}

TEST_F(RapidSevenStrategyTest, ARepeatWithinTenSecondsIsCountedAndReportedWithTheNextCopy) {
    const auto remote = Connected();
    Hub().LogWarning("W: ", "again");
    EXPECT_EQ(*NextPayload().Find("num"), "1");
    // The first copy went out at once with num 1. These two fall within the ten seconds and are
    // held back, and the copy after the wait reports them together with itself: 2 + 1 = 3.
    Hub().LogWarning("W: ", "again");
    Hub().LogWarning("W: ", "again");
    Advance(11.0);
    Hub().LogWarning("W: ", "again");
    const ValueMap payload = NextPayload();
    EXPECT_EQ(*payload.Find("type"), "Warning");
    EXPECT_EQ(*payload.Find("num"), "3");
}

TEST_F(RapidSevenStrategyTest, AdditionalDataLeadsEachLineWithoutTheDataVersion) {
    const auto remote = Connected();
    Hub().SetUserId("user-7");
    Hub().SetAppVersion("2.1.0");
    Hub().SetPlatform("Android");
    Hub().SetDataVersion("42");
    Hub().SetServerEnvironment("test");
    // This follows the five setters, so all the values are there when the additional data is put
    // together.
    Hub().SetAdditionalData();
    Hub().LogException(TracedError("it broke"));

    const ValueMap payload = NextPayload();
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"uid", "appVersion", "platform", "env", "section", "type", "log", "num",
                                              "stack"}));
    EXPECT_EQ(*payload.Find("uid"), "user-7");
    EXPECT_EQ(*payload.Find("type"), "Exception");
    EXPECT_EQ(*payload.Find("section"), "");
    // The whole text is searched, so the data version may not appear under another key either.
    EXPECT_EQ(m_lastJson.find("42"), std::string::npos);

    Hub().LogException(std::runtime_error("no stack"));
    // An exception that carries no stack leaves the key out, rather than sending it empty.
    EXPECT_FALSE(NextPayload().Contains("stack"));
    EXPECT_EQ(TakeExceptions().size(), 2u);
}

TEST_F(RapidSevenStrategyTest, AfterThreeFailedConnectionsNothingIsSentAndNoAttemptStarts) {
    // The failures are recorded before the provider starts, so no connection attempt can race the messages.
    auto remote = std::make_shared<RapidSevenStrategy>();
    for (int i = 0; i < 3; ++i) {
        remote->RecordFailedConnection();
    }
    Hub().EnableProvider(remote, LoggingThreshold::Info);
    Hub().LogError("E: ", "unsent");
    EXPECT_FALSE(remote->CheckConnection());
    Hub().LogError("E: ", "after giving up");
    // The listener is up and would take a connection, so the silence comes from the provider
    // having given up.
    EXPECT_EQ(m_listener.NextLine(std::chrono::milliseconds(300)), std::nullopt);
}

TEST_F(RapidSevenStrategyTest, ALostConnectionCountsAFailedSendAndTheNextMessageConnectsAgain) {
    const auto remote = Connected();
    Hub().Log("L: ", "first");
    ASSERT_TRUE(NextPayload().Contains("log"));
    m_listener.Drop();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // TCP may accept the first write after the peer has closed, and only a later one fails, so
    // messages are sent until a failure is counted. Their numbers keep them different, since
    // repeats within ten seconds would be held back and never reach the socket.
    for (int i = 0; remote->FailedConnectionTimes() == 0 && std::chrono::steady_clock::now() < deadline; ++i) {
        Hub().Log("L: ", "into the void " + std::to_string(i));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(remote->FailedConnectionTimes(), 1) << "the write to a closed peer failed once and closed the socket";
    // The deadline is shared with the loop above, so both together get five seconds.
    while (!remote->CheckConnection() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Hub().Log("L: ", "back again");
    EXPECT_EQ(*NextPayload().Find("log"), "back again");
}

TEST_F(RapidSevenStrategyTest, ARefusedConnectionIsTriedThreeTimesOnItsOwnThreadThenGivenUp) {
    // A port that was free a moment ago refuses connections.
    const int closedPort = [] {
        LineListener gone;
        // The listener closes when the lambda returns, after its port has been read.
        return gone.Port();
    }();
    Settings::Set("log.port", std::to_string(closedPort));
    auto remote = std::make_shared<RapidSevenStrategy>();
    Hub().EnableProvider(remote, LoggingThreshold::Info);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (remote->FailedConnectionTimes() < 3 && std::chrono::steady_clock::now() < deadline) {
        EXPECT_FALSE(remote->CheckConnection());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(remote->FailedConnectionTimes(), 3);
    // The pause gives a fourth attempt time to show up in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(remote->CheckConnection());
    EXPECT_EQ(remote->FailedConnectionTimes(), 3) << "no fourth attempt";
}

} // namespace
} // namespace Axle
