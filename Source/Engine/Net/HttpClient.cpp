/*
 * Sorts requests by address: network ones go to a worker that is created for the first of them,
 * the others wait in a list for the next Poll. Poll answers that list, then collects what the
 * worker has finished, and passes both kinds of reply to Finish, which runs a handler at most
 * once.
 */
#include "Engine/Net/HttpClient.h"

#include "Engine/Base/Console.h"
#include "Engine/Net/Private/CurlWorker.h"
#include "Engine/Net/Routes.h"

#include <utility>

namespace Axle::Net {

class HttpClient::Worker : public CurlWorker {};

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() {
    for (const auto& state : m_local) {
        state->aborted = true;
    }
    if (m_worker) {
        // Nothing more will be handed out, so the network thread stops at once rather than finishing them.
        m_worker.reset();
    }
}

Transfer HttpClient::Send(Request request, ReplyHandler onReply) {
    auto state = std::make_shared<Transfer::State>();
    state->request = std::move(request);
    state->onReply = std::move(onReply);
    const std::string& url = state->request.url;
    if (!RouteName(url).empty() || !IsSupportedAddress(url)) {
        m_local.push_back(state);
    } else {
        if (!m_worker) {
            m_worker = std::make_unique<Worker>();
        }
        m_worker->Start(state);
    }
    return Transfer(state);
}

void HttpClient::Poll() {
    // The list is emptied before the loop, so a request sent by a handler lands in a fresh list
    // and waits for the next Poll.
    for (const auto& state : std::exchange(m_local, {})) {
        if (state->aborted) {
            continue;
        }
        if (IsSupportedAddress(state->request.url)) {
            state->reply = AnswerLocally(state->request);
        } else {
            state->reply.outcome = Outcome::Failed;
            state->reply.error = "Unsupported address \"" + state->request.url + "\"";
        }
        Finish(state);
    }
    if (m_worker) {
        for (const auto& state : m_worker->TakeFinished()) {
            Finish(state);
        }
    }
}

bool HttpClient::IsWaitingForNetwork() const {
    return m_worker && m_worker->IsBusy();
}

void HttpClient::Finish(const std::shared_ptr<Transfer::State>& state) {
    // The flag also serves as a latch: whichever of Abort and Finish sets it first wins, and an
    // Abort from inside the handler changes nothing.
    if (state->aborted.exchange(true)) {
        return;
    }
    state->done = true;
    if (state->onReply) {
        Console::Guarded([&] { state->onReply(state->reply); });
    }
    // A Transfer may keep the state alive, so what the handler captured is released here.
    state->onReply = nullptr;
}

} // namespace Axle::Net
