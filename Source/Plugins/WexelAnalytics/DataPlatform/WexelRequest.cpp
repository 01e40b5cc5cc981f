/*
 * Carries one HTTP request from its pooled client through send, body read and callbacks, and
 * through its retries. The state is worked out from two tasks, the send and the read, and from the
 * next retry time, so changing a task is what moves the request on. Prepare has to come first,
 * because ExecuteRequest uses the client it sets. ReadResponse is then accepted only in
 * PendingRead and InvokeCallbacks only in Finished. A faulted send goes to HandleFault or
 * PrepareForRetry instead, and the latter drops both tasks so that the same request can be sent
 * again.
 */
#include "Plugins/WexelAnalytics/DataPlatform/WexelRequest.h"

#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Time.h"

#include <fmt/core.h>

#include <cmath>
#include <stdexcept>

namespace Axle {

/// A send or a body read under way. The HTTP client answers on the main thread, so polling needs no lock.
struct BaseRequest::Task {
    enum class Status { Running, Completed, Cancelled, Faulted };

    Status status = Status::Running;
    Net::Reply reply;
    std::string fault;
    /// A fault of the transport (no answer or no answer in time), which is worth another try.
    bool transportFault = false;
    // Kept so that RequestCancellation can abort a send that is still running.
    Net::Transfer transfer;
};

namespace {

/// The scheme and authority of an absolute address: what names its pooled client.
std::string HostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0 || !Net::IsSupportedAddress(url)) {
        throw std::invalid_argument("Invalid URI: The format of the URI could not be determined: " + url);
    }
    // With "https" the marker is at 5, so this search starts at 8. A port stays in the result, and
    // an address without path, query or fragment is returned whole.
    const std::size_t path = url.find_first_of("/?#", scheme + 3);
    if (path == scheme + 3) {
        throw std::invalid_argument("Invalid URI: The hostname could not be parsed: " + url);
    }
    return url.substr(0, path);
}

/// The standard reason phrase of a status; the client passes on only the number.
std::string ReasonPhrase(int status) {
    static constexpr std::pair<int, std::string_view> k_phrases[] = {
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {204, "No Content"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {408, "Request Timeout"},
        {413, "Payload Too Large"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    for (const auto& [code, phrase] : k_phrases) {
        if (code == status) {
            return std::string(phrase);
        }
    }
    // An unlisted status, such as 418, gives an empty phrase; the failure still carries its number
    // and body.
    return {};
}

} // namespace

BaseRequest::~BaseRequest() = default;

// A bad address throws from HostOf before any member has changed. A cancellation asked for before
// this call is forgotten.
void BaseRequest::Prepare() {
    m_requestClient = HttpClientFactory::GetHttpClientForHostAndAuth(HostOf(m_url), m_acceptsGzip, m_headerAuthBearer);
    m_cancellationRequested = false;
    if (m_requestType == RequestType::POST) {
        if (!m_payload) {
            m_payload = Bytes{};
        }
        if (!m_headerContentType.empty()) {
            m_contentHeaders = {{"Content-Type", m_headerContentType}};
        }
    }
}

// Looks at the retry delay first, then the read, then the send, so the latest stage decides. Once
// a delay has run out both tasks are gone, which gives PendingRun again.
RequestState BaseRequest::GetState() const {
    using Status = Task::Status;
    if (m_nextRetryTime > Time::WallClock()) {
        return RequestState::RetryDelayed;
    }
    const auto ended = [this](const Task& task, RequestState running) {
        switch (task.status) {
        // No value means that this stage is done; the caller's value_or then names the state that
        // follows it.
        case Status::Completed: return std::optional<RequestState>();
        case Status::Cancelled: return std::optional(RequestState::Cancelled);
        case Status::Faulted: return std::optional(ShouldRetry() ? RequestState::RetryPending : RequestState::Failed);
        case Status::Running: break;
        }
        return std::optional(running);
    };
    if (m_readResponseTask) {
        return ended(*m_readResponseTask, RequestState::ReadingResponse).value_or(RequestState::Finished);
    }
    if (!m_requestTask) {
        return RequestState::PendingRun;
    }
    return ended(*m_requestTask, RequestState::RunningRequest).value_or(RequestState::PendingRead);
}

// The attempt count is 0 during the first send and grows with each PrepareForRetry: with
// MaxAttempts 3, counts 0, 1 and 2 allow a retry and 3 does not. A cancelled request is not
// retried.
bool BaseRequest::ShouldRetry() const {
    if (!m_retrySettings || m_attemptCount >= m_retrySettings->MaxAttempts || m_cancellationRequested ||
        !m_requestTask) {
        return false;
    }
    if (m_requestTask->status == Task::Status::Faulted) {
        return m_requestTask->transportFault;
    }
    const int status = m_requestTask->reply.status;
    // An answer can ask for a retry too: 503 and 429 do, 404 does not. GetState does not show
    // this, as such a send counts as completed, so the caller has to ask before it delivers the
    // answer.
    return status >= 500 || status == 429 || status == 408;
}

// Before the send there is no task to stop, but the flag makes ExecuteRequest end as cancelled. A
// task that has already ended keeps its status.
void BaseRequest::RequestCancellation() {
    m_cancellationRequested = true;
    for (const std::shared_ptr<Task>& task : {m_requestTask, m_readResponseTask}) {
        if (task && task->status == Task::Status::Running) {
            task->transfer.Abort();
            // Set here at once; the answer handler in ExecuteRequest ignores whatever arrives for
            // a task that is no longer running.
            task->status = Task::Status::Cancelled;
        }
    }
}

void BaseRequest::ExecuteRequest() {
    if (m_requestTask) {
        throw std::logic_error("Error: Running a request twice.");
    }
    Note(&NetworkingLogHandler::OnRequestSentPayload, m_payload ? &*m_payload : nullptr);
    const bool post = m_requestType == RequestType::POST;
    Note(&NetworkingLogHandler::OnRequestSentHeaders, m_requestClient->DefaultHeaders,
         post ? &m_contentHeaders : nullptr);
    auto task = std::make_shared<Task>();
    // Stored before the send, so that GetState sees the request as running from here on.
    m_requestTask = task;
    if (m_cancellationRequested) {
        // The client hears of the cancelled token at once and ends the send without a word on the wire.
        task->status = Task::Status::Cancelled;
        return;
    }
    Net::Request request;
    request.method = post ? Net::Method::Post : Net::Method::Get;
    request.url = m_url;
    request.headers = m_requestClient->DefaultHeaders;
    if (post) {
        request.headers.insert(request.headers.end(), m_contentHeaders.begin(), m_contentHeaders.end());
        // A copy, since the payload must remain for a later retry.
        request.body = m_payload.value_or(Bytes{});
    }
    // The request's own time-out, not that of whichever request first made the pooled client.
    request.timeout = std::chrono::seconds(m_timeout);
    request.acceptGzip = m_requestClient->AcceptsGzip;
    // The handler holds the task weakly: if a retry or the end of the request has dropped it, a
    // late answer finds nothing and cannot touch the next attempt's task.
    std::weak_ptr<Task> waiting = task;
    task->transfer = Net::Send(std::move(request), [waiting](const Net::Reply& reply) {
        const std::shared_ptr<Task> answered = waiting.lock();
        if (!answered || answered->status != Task::Status::Running) {
            return;
        }
        switch (reply.outcome) {
        case Net::Outcome::Answered:
            answered->reply = reply;
            answered->status = Task::Status::Completed;
            return;
        case Net::Outcome::Failed:
        case Net::Outcome::TimedOut:
            // A time-out is a fault of the transport like a lost connection: retried, and reported at the end.
            answered->transportFault = true;
            break;
        // Leaves transportFault false, so an oversized answer fails without another try.
        case Net::Outcome::TooLarge: break;
        }
        answered->fault = reply.error.empty() ? EnumName(reply.outcome) : reply.error;
        answered->status = Task::Status::Faulted;
    });
}

void BaseRequest::ReadResponse() {
    if (GetState() != RequestState::PendingRead) {
        throw std::logic_error(
            Format("ReadResponseAsString was called on an request in the incorrect state: {0}.", EnumName(GetState())));
    }
    // The client hands over the whole body with the answer, so reading it is done at once.
    m_readResponseTask = std::make_shared<Task>();
    m_readResponseTask->reply = m_requestTask->reply;
    m_readResponseTask->status = Task::Status::Completed;
}

void BaseRequest::InvokeCallbacks() {
    if (GetState() != RequestState::Finished) {
        throw std::logic_error(
            Format("Finish was called on an incomplete request to {0}, nonce:{1}", m_url, m_requestNonce));
    }
    // Any status arrives here, because an HTTP error is still a completed send; only 2xx counts as
    // success.
    const Net::Reply& reply = m_readResponseTask->reply;
    Note(&NetworkingLogHandler::OnRequestReceivedHeaders, reply.headers);
    if (reply.status >= 200 && reply.status < 300) {
        if (SuccessBytesCallback) {
            // Runs before decoding, so the raw bytes are delivered even when DeliverSuccess throws
            // on a body it cannot read.
            SuccessBytesCallback(reply.body);
        }
        DeliverSuccess(reply.body);
        return;
    }
    Fail({reply.status, ReasonPhrase(reply.status), std::string(reply.Text())});
}

void BaseRequest::Fail(const RequestFailedResponse& failure) const {
    Note(&NetworkingLogHandler::OnRequestFailed, failure);
    if (FailureCallback) {
        FailureCallback(failure);
    }
}

// Reports a fault only once it is final. While a retry is still possible the state is
// RetryPending, and the failure callback hears nothing.
void BaseRequest::HandleFault() {
    if (GetState() != RequestState::Failed) {
        return;
    }
    const Task& faulted = m_readResponseTask ? *m_readResponseTask : *m_requestTask;
    Note(&NetworkingLogHandler::OnRequestException, faulted.fault);
    if (FailureCallback) {
        // There is no HTTP status for a fault, so a reserved code takes its place and the fault
        // text serves as the reason.
        FailureCallback({RequestFailedResponse::k_httpExceptionResponseCode, faulted.fault, std::string()});
    }
}

void BaseRequest::PrepareForRetry() {
    if (!m_retrySettings) {
        return;
    }
    ++m_attemptCount;
    // The exponent is one less than the attempt, so the first retry waits InitialBackoff itself.
    // With 1 second, multiplier 2 and a maximum of 5, the waits are 1, 2, 4, 5 and 5 seconds.
    const double delay = std::min(m_retrySettings->InitialBackoff.count() *
                                      std::pow(m_retrySettings->BackoffMultiplier, m_attemptCount - 1),
                                  m_retrySettings->MaxBackoff.count());
    m_nextRetryTime = Time::WallClock() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                              std::chrono::duration<double>(delay));
    // ExecuteRequest throws while a send task exists, so the old one must go before the next
    // attempt.
    m_requestTask.reset();
    m_readResponseTask.reset();
    m_cancellationRequested = false;
    // Only the log handler gets this notice; FailureCallback is kept for the final outcome.
    Note(&NetworkingLogHandler::OnRequestFailed,
         RequestFailedResponse{RequestFailedResponse::k_retryNoticeCode, Format("Retry attempt {0}", m_attemptCount),
                               Format("Scheduling retry in {0:F1} seconds", delay)});
}

void BaseRequest::Cancel() {
    Note(&NetworkingLogHandler::OnRequestCancelled);
    RequestCancellation();
}

// Reports a transfer that is still running but does not abort it. The client is gone afterwards,
// so the request cannot be sent again without Prepare.
void BaseRequest::Dispose() {
    const auto running = [](const std::shared_ptr<Task>& task) {
        return task && task->status == Task::Status::Running;
    };
    if ((running(m_requestTask) || running(m_readResponseTask)) && m_logHandler && m_logHandler->LogError) {
        m_logHandler->LogError(Format("Dispose called on incomplete {0} Request, GUID: {1}, url: {2}",
                                      EnumName(m_requestType), m_requestNonce, m_url));
    }
    m_requestClient.reset();
}

} // namespace Axle
