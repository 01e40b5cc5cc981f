#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Net/Http.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Axle {

enum class RequestState {
    PendingRun = 0,
    RunningRequest = 1,
    PendingRead = 2,
    ReadingResponse = 3,
    Finished = 4,
    Cancelled = 5,
    Failed = 6,
    RetryPending = 7,
    RetryDelayed = 8,
};

enum class RequestType { GET = 0, POST = 1 };

/// What a failure callback hears.
struct RequestFailedResponse {
    /// The HTTP status, k_httpExceptionResponseCode for a transport fault, or k_retryNoticeCode for a retry notice
    /// (which only the log callback hears).
    int ResponseCode = 0;
    std::string ResponseReason;
    std::string ResponseError;

    static constexpr int k_httpExceptionResponseCode = -1000;
    static constexpr int k_retryNoticeCode = -1001;
};

/// How a processor retries transport faults: the n-th retry waits InitialBackoff x BackoffMultiplier^(n-1), at most
/// MaxBackoff. With the defaults: 1, 1.5, 2.25, 3.375 and 5 seconds.
struct RequestProcessorSettings {
    /// Retries after the first try, so at most this plus one sends.
    int MaxAttempts = 5;
    std::chrono::duration<double> InitialBackoff{1.0};
    std::chrono::duration<double> MaxBackoff{5.0};
    double BackoffMultiplier = 1.5;
};

using HttpHeaders = std::vector<Net::Header>;

/// Optional callbacks that follow every request; the nonce is the request's GUID, the url its full address. Headers
/// handed to OnRequestSentHeaders include Authorization: a handler that writes them down leaves its value out.
struct NetworkingLogHandler {
    std::function<void(const std::string& nonce, const std::string& url, const Bytes* payload)> OnRequestSentPayload;
    std::function<void(const std::string& nonce, const std::string& url, const HttpHeaders& request,
                       const HttpHeaders* content)>
        OnRequestSentHeaders;
    std::function<void(const std::string& nonce, const std::string& url, const HttpHeaders& response)>
        OnRequestReceivedHeaders;
    std::function<void(const std::string& nonce, const std::string& url, const Bytes& body)> OnRequestSuccess;
    std::function<void(const std::string& nonce, const std::string& url, const RequestFailedResponse& failure)>
        OnRequestFailed;
    std::function<void(const std::string& nonce, const std::string& url)> OnRequestCancelled;
    std::function<void(const std::string& nonce, const std::string& url, const std::string& fault)> OnRequestException;
    std::function<void(const std::string& text)> Log;
    std::function<void(const std::string& text)> LogError;
};

} // namespace Axle
