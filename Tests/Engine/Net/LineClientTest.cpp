#include "Engine/Net/LineClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace Axle::Net {
namespace {

/// A listening socket on a free loopback port.
class Listener {
public:
    Listener() {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(m_socket, 1), 0);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(m_socket); }

    int Port() const { return m_port; }

    /// What the first connection sends until it holds this many line feeds, or five seconds pass.
    std::string Receive(int lines) const {
        pollfd waiting{m_socket, POLLIN, 0};
        if (poll(&waiting, 1, 5000) != 1) {
            return "(no connection)";
        }
        const int connection = accept(m_socket, nullptr, nullptr);
        std::string received;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::ranges::count(received, '\n') < lines && std::chrono::steady_clock::now() < giveUp) {
            pollfd reading{connection, POLLIN, 0};
            char buffer[256];
            if (poll(&reading, 1, 100) == 1) {
                const ssize_t got = read(connection, buffer, sizeof buffer);
                if (got <= 0) {
                    break;
                }
                received.append(buffer, static_cast<std::size_t>(got));
            }
        }
        close(connection);
        return received;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

TEST(LineClient, SendsEachTextAsOneLineInOrder) {
    const Listener listener;
    LineClient client("127.0.0.1", listener.Port());
    client.SendLine(R"(token {"log":"first"})");
    client.SendLine("second\nforged line");
    EXPECT_EQ(listener.Receive(2), "token {\"log\":\"first\"}\nsecond forged line\n");
}

TEST(LineClient, NoListenerLeavesItUnconnectedAndEndsPromptly) {
    int port = 0;
    {
        const Listener closed;
        port = closed.Port();
    }
    const auto start = std::chrono::steady_clock::now();
    {
        LineClient client("127.0.0.1", port);
        client.SendLine("lost");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(client.IsConnected());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
} // namespace Axle::Net
