#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelAnalytics/DataPlatform/WexelRequest.h"

#include <list>
#include <memory>

namespace Axle {

/// The data platform client's queue. Its owner calls Update each frame: it starts up to 50 requests at a time, reads
/// their answers, calls back, retries transport faults after a back-off and lets go of finished requests. Main
/// thread only.
class RequestProcessor {
public:
    static constexpr int kMaxConcurrentRequests = 50;
    /// The host that endpoints take when none is given; every processor made sets it to its own.
    inline static WorldLocal<std::string> kDefaultHost{};

    explicit RequestProcessor(std::string defaultHost, std::shared_ptr<const NetworkingLogHandler> logHandler = nullptr,
                              RequestProcessorSettings settings = {});
    /// Disposes every listed request and the shared client pool.
    ~RequestProcessor();
    RequestProcessor(const RequestProcessor&) = delete;
    RequestProcessor& operator=(const RequestProcessor&) = delete;

    void QueueRequest(std::shared_ptr<BaseRequest> request);
    /// One processing pass.
    void Update();
    /// Cancels and disposes every listed request (which stay listed), then the client pool of every processor.
    void Dispose();

    int RunningRequestCount() const;
    int QueuedRequestCount() const { return Count(RequestState::PendingRun); }
    int RetryPendingCount() const { return Count(RequestState::RetryPending); }
    int RetryDelayedCount() const { return Count(RequestState::RetryDelayed); }
    int TotalRequestCount() const { return static_cast<int>(m_requests.size()); }
    const std::list<std::shared_ptr<BaseRequest>>& Requests() const { return m_requests; }

private:
    int Count(RequestState state) const;
    void StartWaitingRequests();
    /// Moves the request on by its state; false when it is done with and leaves the list.
    bool Advance(BaseRequest& request);

    std::list<std::shared_ptr<BaseRequest>> m_requests;
    std::shared_ptr<const NetworkingLogHandler> m_logHandler;
    RequestProcessorSettings m_settings;
    bool m_disposed = false;
};

template <class T>
std::shared_ptr<WexelRequest<T>> WexelRequest<T>::QueueRequest(RequestProcessor& processor) {
    Prepare();
    std::shared_ptr<WexelRequest> self = this->shared_from_this();
    processor.QueueRequest(self);
    return self;
}

} // namespace Axle
