#pragma once

#include "Engine/Net/Routes.h"

#include <fmt/format.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace Axle {

/// A real HTTP server on 127.0.0.1 at a free port, serving on a thread of its own until destroyed.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& operator*() { return m_server; }
    httplib::Server* operator->() { return &m_server; }

    /// Starts listening; add handlers first.
    void Start() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Stop() {
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }

    std::string Url(std::string_view target) const { return fmt::format("http://127.0.0.1:{}{}", m_port, target); }

    /// Hands every request to the in-process route of this name, so that one handler serves both ways. Routed
    /// handlers rather than a pre-routing one, so that a POST's body has been read when it is answered.
    void ServeRoute(const std::string& name) {
        const auto forward = [name](const httplib::Request& in, httplib::Response& out) {
            Net::Request request;
            request.method = in.method == "POST" ? Net::Method::Post : Net::Method::Get;
            request.url = "local://" + name + in.target;
            for (const auto& [key, value] : in.headers) {
                request.headers.push_back({key, value});
            }
            request.body.assign(in.body.begin(), in.body.end());
            const Net::Reply reply = Net::AnswerLocally(request);
            out.status = reply.status;
            const std::string_view type = reply.HeaderValue("Content-Type");
            out.set_content(std::string(reply.Text()), std::string(type.empty() ? "text/plain" : type));
        };
        m_server.Get(".*", forward);
        m_server.Post(".*", forward);
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace Axle
