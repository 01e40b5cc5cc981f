/*
 * Drives queued requests through their states, one pass per Update: waiting requests are started
 * up to the limit, then each listed request moves on by its current state and leaves the list once
 * it is done with. Between passes the state stored in a request is what decides its next step. The
 * HTTP client pool is shared, so disposing one processor empties it for the others too.
 */
#include "Plugins/WexelAnalytics/DataPlatform/RequestProcessor.h"

#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>

namespace Axle {

// The default host is shared, so the newest processor decides it. Endpoints copy it when they are
// made and don't follow later changes.
RequestProcessor::RequestProcessor(std::string defaultHost, std::shared_ptr<const NetworkingLogHandler> logHandler,
                                   RequestProcessorSettings settings)
    : m_logHandler(std::move(logHandler)), m_settings(settings) {
    *kDefaultHost = std::move(defaultHost);
    WexelEncoder::SetupWexelEncoder();
}

RequestProcessor::~RequestProcessor() {
    if (!m_disposed) {
        Dispose();
    }
}

void RequestProcessor::QueueRequest(std::shared_ptr<BaseRequest> request) {
    request->SetRetrySettings(m_settings);
    m_requests.push_back(std::move(request));
}

int RequestProcessor::Count(RequestState state) const {
    return static_cast<int>(
        std::ranges::count_if(m_requests, [state](const auto& r) { return r->GetState() == state; }));
}

int RequestProcessor::RunningRequestCount() const {
    return static_cast<int>(std::ranges::count_if(m_requests, [](const auto& request) {
        switch (request->GetState()) {
        case RequestState::RunningRequest:
        case RequestState::PendingRead:
        case RequestState::ReadingResponse:
        // A request waiting out its back-off still holds one of the 50 places.
        case RequestState::RetryDelayed: return true;
        default: return false;
        }
    }));
}

void RequestProcessor::StartWaitingRequests() {
    int running = RunningRequestCount();
    // Starts go in queue order: with 48 running, the first two waiting requests start and the rest
    // stay PendingRun.
    for (auto it = m_requests.begin(); it != m_requests.end() && running < kMaxConcurrentRequests; ++it) {
        BaseRequest& request = **it;
        if (request.GetState() != RequestState::PendingRun) {
            continue;
        }
        if (m_logHandler) {
            request.SetLogHandler(m_logHandler);
        }
        try {
            request.ExecuteRequest();
        } catch (const std::exception& failure) {
            WexelCore::LogException(failure);
        }
        ++running;
    }
}

bool RequestProcessor::Advance(BaseRequest& request) {
    switch (request.GetState()) {
    case RequestState::PendingRead: request.ReadResponse(); return true;
    case RequestState::Finished: request.InvokeCallbacks(); break;
    case RequestState::Cancelled: request.Cancel(); break;
    case RequestState::Failed: request.HandleFault(); break;
    case RequestState::RetryPending: request.PrepareForRetry(); return true;
    default: return true;
    }
    request.Dispose();
    return false;
}

void RequestProcessor::Update() {
    StartWaitingRequests();
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        // The request stays alive through its own callbacks, whatever they do to the list.
        const std::shared_ptr<BaseRequest> request = *it;
        // Stays false if Advance throws, so a request whose callback fails is logged, disposed and
        // dropped instead of being tried again.
        bool keep = false;
        try {
            keep = Advance(*request);
        } catch (const std::exception& failure) {
            WexelCore::LogException(failure);
            request->Dispose();
        }
        // Callbacks may queue more requests: appending to a std::list leaves its iterators valid,
        // and the new ones are reached at the end of this same pass.
        it = keep ? std::next(it) : m_requests.erase(it);
    }
}

void RequestProcessor::Dispose() {
    m_disposed = true;
    for (const std::shared_ptr<BaseRequest>& request : m_requests) {
        request->Cancel();
        request->Dispose();
    }
    HttpClientFactory::Dispose();
}

} // namespace Axle
