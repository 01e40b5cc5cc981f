#pragma once

#include "Engine/Net/Http.h"

#include <memory>

namespace Axle::Net {

/// Runs requests: network ones on a thread of its own, in-process ones at the next Poll. Net::Send uses the World's
/// client; tests may make their own.
class HttpClient {
public:
    HttpClient();
    /// Aborts whatever is under way and waits for the network thread.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Transfer Send(Request request, ReplyHandler onReply);
    /// Answers the in-process requests sent before this call and hands out the network replies that have arrived.
    /// Main thread only; a handler's exception is logged.
    void Poll();
    /// True while a network request has not been answered.
    bool IsWaitingForNetwork() const;

private:
    class Worker;

    void Finish(const std::shared_ptr<Transfer::State>& state);

    std::vector<std::shared_ptr<Transfer::State>> m_local;
    std::unique_ptr<Worker> m_worker;
};

} // namespace Axle::Net
