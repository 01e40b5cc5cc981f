#pragma once

#include <memory>
#include <string>

namespace Axle::Net {

/// A plain TCP connection that carries lines of text, as log-ingestion services take them. It connects, and
/// reconnects after a failure, on a thread of its own, so that sending never blocks the caller.
class LineClient {
public:
    /// Lines waiting beyond this many are dropped, oldest first.
    static constexpr std::size_t k_queueLimit = 1000;

    LineClient(std::string host, int port);
    /// Closes the connection; lines not yet sent are lost.
    ~LineClient();
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;

    /// Queues the text with a line feed after it. Any thread.
    void SendLine(std::string_view text);
    bool IsConnected() const;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace Axle::Net
