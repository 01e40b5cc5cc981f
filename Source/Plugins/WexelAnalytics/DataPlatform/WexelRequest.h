#pragma once

#include "Engine/Base/Value.h"
#include "Plugins/WexelAnalytics/AnalyticsUtils.h"
#include "Plugins/WexelAnalytics/DataPlatform/Endpoints.h"
#include "Plugins/WexelAnalytics/DataPlatform/HttpClientFactory.h"
#include "Plugins/WexelAnalytics/DataPlatform/WexelEncoder.h"

#include <chrono>
#include <memory>
#include <optional>

namespace Axle {

class RequestProcessor;

/// A queued request: its send and body read, polled by its processor each frame, and its retries. Its state is
/// derived from those, never stored. Main thread only; the transfer itself runs on the HTTP client's thread.
class BaseRequest {
public:
    static constexpr int kDefaultTimeout = 30;

    virtual ~BaseRequest();

    RequestState GetState() const;
    bool IsCancelled() const { return m_cancellationRequested; }
    int GetAttemptCount() const { return m_attemptCount; }
    std::chrono::system_clock::time_point GetNextRetryTime() const { return m_nextRetryTime; }
    const std::string& Url() const { return m_url; }
    const std::string& Nonce() const { return m_requestNonce; }
    /// Asks the send to stop; the next processing pass reports the cancellation.
    void RequestCancellation();

    virtual void Cancel();
    virtual void ReadResponse();
    virtual void InvokeCallbacks();
    virtual void HandleFault();
    virtual void Dispose();
    /// Throws std::logic_error for a request that was sent already.
    virtual void ExecuteRequest();
    virtual void SetLogHandler(std::shared_ptr<const NetworkingLogHandler> handler) {
        m_logHandler = std::move(handler);
    }
    virtual bool ShouldRetry() const;
    virtual void PrepareForRetry();
    virtual void SetRetrySettings(const RequestProcessorSettings& settings) { m_retrySettings = settings; }

protected:
    struct Task;

    /// Decodes a 2xx body and hands it to the success callback.
    virtual void DeliverSuccess(const Bytes& body) = 0;
    /// Makes the pooled client and the body ready; the processor then lists the request.
    void Prepare();
    void Fail(const RequestFailedResponse& failure) const;
    void Note(auto member, const auto&... arguments) const {
        if (m_logHandler && (*m_logHandler).*member) {
            ((*m_logHandler).*member)(m_requestNonce, m_url, arguments...);
        }
    }

    std::string m_url;
    RequestType m_requestType = RequestType::GET;
    DataEncoding m_requestEncoding = DataEncoding::MultiPartFormData;
    std::optional<Bytes> m_payload;
    std::string m_headerContentType;
    std::string m_headerAuthBearer;
    bool m_acceptsGzip = false;
    int m_timeout = kDefaultTimeout;
    bool DisplayGameErrorOnFailure = true;
    std::string m_requestNonce = AnalyticsUtils::NewGuidText();
    std::function<void(const Bytes&)> SuccessBytesCallback;
    std::function<void(const RequestFailedResponse&)> FailureCallback;

private:
    std::shared_ptr<Task> m_requestTask;
    std::shared_ptr<Task> m_readResponseTask;
    std::shared_ptr<HttpClient> m_requestClient;
    bool m_cancellationRequested = false;
    int m_attemptCount = 0;
    std::chrono::system_clock::time_point m_nextRetryTime = std::chrono::system_clock::time_point::min();
    std::optional<RequestProcessorSettings> m_retrySettings;
    std::shared_ptr<const NetworkingLogHandler> m_logHandler;
    HttpHeaders m_contentHeaders;
};

/// A request whose 2xx body is decoded, by the encoder of its own encoding, as T: `Value` or `ValueMap`.
///
///     WexelRequest<Value>::Create(endpoints.k_validate)
///         ->SetEncodingPayload(DataEncoding::Json).WithJSONPayload(record)
///         .WithAuthHeaders("Bearer " + token).WithSuccessCallback(onSent).QueueRequest(processor);
template <class T>
class WexelRequest : public BaseRequest, public std::enable_shared_from_this<WexelRequest<T>> {
public:
    static std::shared_ptr<WexelRequest> Create(const GetEndpoint& endpoint) {
        return std::shared_ptr<WexelRequest>(new WexelRequest(endpoint.ToString(), RequestType::GET));
    }
    static std::shared_ptr<WexelRequest> Create(const PostEndpoint& endpoint) {
        return std::shared_ptr<WexelRequest>(new WexelRequest(endpoint.ToString(), RequestType::POST));
    }

    WexelRequest& SetEncodingPayload(DataEncoding encoding) {
        m_requestEncoding = encoding;
        return *this;
    }
    /// GET only: the payload goes into the address.
    WexelRequest& WithURLEncodedPayload(const ValueMap& payload) {
        m_url += "?" + std::string(AsText(WexelEncoder::GetEncoder(DataEncoding::URLEncoding).EncodePayload(&payload)));
        return *this;
    }
    /// POST only: the map, or any record's value, as a JSON body.
    WexelRequest& WithJSONPayload(const ValueMap& payload) {
        return WithJsonBody(WexelEncoder::GetEncoder(DataEncoding::Json).EncodePayload(&payload));
    }
    WexelRequest& WithJSONPayload(const Value& record) {
        return WithJsonBody(WexelEncoder::GetEncoder(DataEncoding::Json).EncodeRecord(record));
    }
    WexelRequest& WithNoPayload() { return *this; }
    /// The whole Authorization value, scheme included.
    WexelRequest& WithAuthHeaders(std::string authorization) {
        m_headerAuthBearer = std::move(authorization);
        return *this;
    }
    /// Seconds.
    WexelRequest& WithCustomTimeout(int seconds) {
        m_timeout = seconds;
        return *this;
    }
    WexelRequest& WithErrorPromptOnFailureDisabled() {
        DisplayGameErrorOnFailure = false;
        return *this;
    }
    WexelRequest& WithSuccessCallback(std::function<void(const T&)> callback) {
        SuccessCallback = std::move(callback);
        return *this;
    }
    WexelRequest& WithSuccessBytesCallback(std::function<void(const Bytes&)> callback) {
        SuccessBytesCallback = std::move(callback);
        return *this;
    }
    WexelRequest& WithFailureCallback(std::function<void(const RequestFailedResponse&)> callback) {
        FailureCallback = std::move(callback);
        return *this;
    }
    WexelRequest& WithAcceptsGzipResponseEncoding() {
        m_acceptsGzip = true;
        return *this;
    }
    /// Throws std::invalid_argument for an address that is not absolute.
    std::shared_ptr<WexelRequest> QueueRequest(RequestProcessor& processor);

    bool GetDisplayGameErrorOnFailure() const { return DisplayGameErrorOnFailure; }
    int Timeout() const { return m_timeout; }

private:
    WexelRequest(std::string url, RequestType type) {
        m_url = std::move(url);
        m_requestType = type;
    }

    WexelRequest& WithJsonBody(Bytes body) {
        m_payload = std::move(body);
        m_headerContentType = "application/json";
        return *this;
    }

    void DeliverSuccess(const Bytes& body) override {
        const IDataEncoder& encoder = WexelEncoder::GetEncoder(m_requestEncoding);
        T decoded;
        if constexpr (std::same_as<T, ValueMap>) {
            decoded = encoder.DecodeResponse(ByteView(body));
        } else {
            decoded = encoder.DecodeResponseValue(ByteView(body));
        }
        Note(&NetworkingLogHandler::OnRequestSuccess, body);
        if (SuccessCallback) {
            SuccessCallback(decoded);
        }
    }

    std::function<void(const T&)> SuccessCallback;
};

} // namespace Axle
