#pragma once

#include "Engine/Net/Private/TransferState.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Axle::Net {

/// The thread that carries network requests through libcurl. It answers by moving finished transfers to a list that
/// the main thread takes.
class CurlWorker {
public:
    CurlWorker();
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void Start(std::shared_ptr<Transfer::State> state);
    /// The transfers that finished since the last call, in order of finishing.
    std::vector<std::shared_ptr<Transfer::State>> TakeFinished();
    /// True while a request has not been answered; its reply may still wait to be taken.
    bool IsBusy() const;

private:
    struct Exchange;

    void Run(const std::stop_token& stop);
    void AdmitQueued();
    void DropAborted();
    void CollectFinished();
    void Finished(std::shared_ptr<Transfer::State> state);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Transfer::State>> m_queued;
    std::vector<std::shared_ptr<Transfer::State>> m_finished;
    /// Queued or on the wire.
    std::size_t m_unfinished = 0;

    // Touched by the worker thread alone.
    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Exchange>> m_running;

    std::jthread m_thread;
};

} // namespace Axle::Net
