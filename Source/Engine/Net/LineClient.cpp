/*
 * Sends queued lines of text over TCP from one background thread. SendLine only puts a line in the
 * queue and wakes the thread, which connects, takes one line at a time and sends it, and connects
 * again after a failed send. The mutex guards the queue and is not held during network calls, so a
 * slow peer does not hold up callers. Stopping goes through the thread's stop token together with
 * the same condition variable.
 */
#include "Engine/Net/LineClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Axle::Net {
namespace {

constexpr int k_sendTimeoutMilliseconds = 5000;
constexpr int k_sendBufferBytes = 65536;
constexpr auto k_retryDelay = std::chrono::seconds(2);

/// A connected socket, or -1. Gives up after the send time-out.
int Connect(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return -1;
    }
    int connected = -1;
    // Tries the addresses in the order the resolver gave them until one connects. Each has its own
    // wait of up to 5000 ms.
    for (addrinfo* address = found; address && connected < 0; address = address->ai_next) {
        const int socket = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (socket < 0) {
            continue;
        }
        // Non-blocking for the connect alone, so that poll can limit the wait.
        fcntl(socket, F_SETFL, O_NONBLOCK);
        bool ready = ::connect(socket, address->ai_addr, address->ai_addrlen) == 0;
        if (!ready && errno == EINPROGRESS) {
            pollfd waiting{socket, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            // The socket turns writable when the attempt ends, whether it worked or not; only
            // SO_ERROR tells which.
            ready = poll(&waiting, 1, k_sendTimeoutMilliseconds) == 1 &&
                    getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (!ready) {
            close(socket);
            continue;
        }
        // Blocking again, so that a send waits for room in the buffer, but no longer than the
        // SO_SNDTIMEO set below.
        fcntl(socket, F_SETFL, 0);
        const int on = 1;
        const timeval timeout{k_sendTimeoutMilliseconds / 1000, 0};
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &k_sendBufferBytes, sizeof k_sendBufferBytes);
        connected = socket;
    }
    freeaddrinfo(found);
    return connected;
}

bool SendAll(int socket, std::string_view text) {
    while (!text.empty()) {
        // One call may take only part of the text, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a closed connection into an error result instead of a SIGPIPE, which by default
        // ends the process.
        const ssize_t sent = send(socket, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

} // namespace

struct LineClient::Connection {
    std::string host;
    int port;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> lines;
    // What the thread last knew, readable without the lock. A connection dropped by the peer shows
    // here only once a send fails.
    std::atomic<bool> connected = false;
    // Declared last and so destroyed first, while the members that Run uses still exist.
    std::jthread thread;

    void Run(const std::stop_token& stop) {
        int socket = -1;
        while (!stop.stop_requested()) {
            if (socket < 0) {
                socket = Connect(host, port);
                connected = socket >= 0;
                if (socket < 0) {
                    std::unique_lock lock(mutex);
                    // Lines keep gathering in the queue during this pause, and a stop request cuts
                    // it short.
                    wake.wait_for(lock, k_retryDelay, [&] { return stop.stop_requested(); });
                    continue;
                }
            }
            std::string line;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stop.stop_requested() || !lines.empty(); });
                if (stop.stop_requested()) {
                    break;
                }
                // Taken out under the lock but sent after it is released. A line whose send fails
                // is not queued again.
                line = std::move(lines.front());
                lines.pop_front();
            }
            if (!SendAll(socket, line)) {
                close(socket);
                socket = -1;
                connected = false;
            }
        }
        if (socket >= 0) {
            close(socket);
        }
    }
};

LineClient::LineClient(std::string host, int port) : m_connection(std::make_unique<Connection>()) {
    m_connection->host = std::move(host);
    m_connection->port = port;
    // Started only after host and port are set, because Run reads them without the lock.
    m_connection->thread =
        std::jthread([connection = m_connection.get()](const std::stop_token& stop) { connection->Run(stop); });
}

LineClient::~LineClient() {
    m_connection->thread.request_stop();
    {
        // Taking the lock keeps the wake-up from falling between the thread's check of its
        // condition and its going to sleep, where it would be lost. The join then waits for a
        // connect or send already in progress.
        const std::scoped_lock lock(m_connection->mutex);
        m_connection->wake.notify_all();
    }
    m_connection->thread.join();
}

void LineClient::SendLine(std::string_view text) {
    const std::scoped_lock lock(m_connection->mutex);
    // Makes room first, so the queue never holds more than k_queueLimit lines.
    if (m_connection->lines.size() >= k_queueLimit) {
        m_connection->lines.pop_front();
    }
    // A line break inside the text would let it pass for several lines.
    std::string line(text);
    std::ranges::replace_if(line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    m_connection->lines.push_back(std::move(line) + '\n');
    m_connection->wake.notify_all();
}

bool LineClient::IsConnected() const {
    return m_connection->connected;
}

} // namespace Axle::Net
