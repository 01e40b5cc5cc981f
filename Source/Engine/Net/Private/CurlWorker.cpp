/*
 * Runs HTTP transfers on one thread with libcurl's multi interface. Start queues a state under the
 * mutex; the thread wraps it in an Exchange, drives it, writes the reply into the state and puts
 * that on the finished list, from which TakeFinished hands it to the caller. The mutex guards both
 * lists and the count of unfinished requests, while the running exchanges belong to the thread
 * alone until it has been joined. An idle thread sleeps on the condition variable and a busy one
 * in curl_multi_poll, so Start and the destructor wake both.
 */
#include "Engine/Net/Private/CurlWorker.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Axle::Net {
namespace {

// An abort only sets a flag and wakes nothing, so this limits how long it can go unnoticed while
// the sockets are quiet.
constexpr int k_pollMilliseconds = 25;

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// A line break in a header would end it early and let the rest pass for further headers.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The local static makes this run once, even when several threads arrive together.
void InitialiseCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

} // namespace

/// One request on the wire, with what libcurl needs to outlive it.
struct CurlWorker::Exchange {
    // Keeps the request alive as well: libcurl reads the POST body straight from it during the
    // transfer.
    std::shared_ptr<Transfer::State> state;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle must have left the multi handle before this runs; the paths that drop a
    // running exchange see to that. The form and the header list may be null.
    ~Exchange() {
        curl_mime_free(form);
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        Bytes& body = exchange.state->reply.body;
        const std::size_t length = size * count;
        // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 100
        // and 80 bytes held, a piece of 20 is kept and one of 21 ends the transfer. A gzip reply
        // is counted by its decoded size.
        if (length > exchange.state->request.replyLimit - body.size()) {
            exchange.tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        body.insert(body.end(), data, data + length);
        return length;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& reply = static_cast<Exchange*>(self)->state->reply;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            reply.headers.clear(); // an interim answer, such as 100 Continue, came first
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            // A value of nothing but spaces gives npos, which min turns into the whole length. For
            // " \r\n" this leaves "\r\n", and the next line, where npos + 1 is 0, leaves an empty
            // value.
            value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
            value = value.substr(0, value.find_last_not_of("\r\n ") + 1);
            reply.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
        }
        // Any other number would make libcurl fail the transfer, so lines without a colon are also
        // reported as taken.
        return size * count;
    }

    // A result other than zero makes libcurl end the transfer, which then comes out through
    // CollectFinished.
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Exchange*>(self)->state->aborted ? 1 : 0;
    }

    /// False, with the reply's error set, for a request that must not be sent.
    bool Prepare() {
        const Request& request = state->request;
        for (const Header& header : request.headers) {
            if (HasLineBreak(header.name) || HasLineBreak(header.value) || header.name.empty()) {
                state->reply.error = fmt::format("Refused the header \"{}\"", header.name);
                return false;
            }
            headers = curl_slist_append(headers, fmt::format("{}: {}", header.name, header.value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // libcurl may be built with many more protocols; this confines the address to these two.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its time-outs, which does not go well with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // The game's requests are few and far apart: a kept connection would only go stale.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        // Stops a reply whose announced length is over the limit. OnBody counts the bytes as they
        // come, for replies that announce none or grow when decoded.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.replyLimit));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        // The callbacks get this address back, so an Exchange must not move; that is why they are
        // held by unique_ptr.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // Without this libcurl would not call OnProgress at all.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        if (request.acceptGzip) {
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
        }
        if (request.method == Method::Post) {
            PrepareBody();
        }
        return true;
    }

    void PrepareBody() {
        const Request& request = state->request;
        if (request.form.empty()) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // libcurl does not copy these bytes, and the size set above lets them contain zeros.
            // An empty body passes "" because a null pointer would make libcurl ask a read
            // callback for the data.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                             request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
            return;
        }
        form = curl_mime_init(easy);
        for (const FormPart& part : request.form) {
            curl_mimepart* added = curl_mime_addpart(form);
            curl_mime_name(added, part.name.c_str());
            // Copies the content, unlike the plain body above.
            curl_mime_data(added, reinterpret_cast<const char*>(part.content.data()), part.content.size());
            if (!part.fileName.empty()) {
                curl_mime_filename(added, part.fileName.c_str());
            }
            if (!part.contentType.empty()) {
                curl_mime_type(added, part.contentType.c_str());
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
    }

    void Conclude(CURLcode result) {
        Reply& reply = state->reply;
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // Any status counts as an answer, 404 and 500 included.
            reply.outcome = Outcome::Answered;
            reply.status = static_cast<int>(status);
            return;
        }
        // Drops a partly received body, so that a failed reply does not carry half an answer.
        reply.body.clear();
        // A refusal by OnBody reaches this point as a write error, so tooLarge is needed to tell
        // it from other failures.
        reply.outcome = result == CURLE_OPERATION_TIMEDOUT              ? Outcome::TimedOut
                        : result == CURLE_FILESIZE_EXCEEDED || tooLarge ? Outcome::TooLarge
                                                                        : Outcome::Failed;
        reply.error = reply.outcome == Outcome::TooLarge ? "The reply is longer than allowed"
                      : error[0] != '\0'                 ? std::string(error)
                                                         : std::string(curl_easy_strerror(result));
    }
};

CurlWorker::CurlWorker() {
    InitialiseCurlOnce();
    m_multi = curl_multi_init();
    // Started last, since Run uses the multi handle from the beginning.
    m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

CurlWorker::~CurlWorker() {
    m_thread.request_stop();
    {
        const std::scoped_lock lock(m_mutex);
        m_wake.notify_all();
    }
    curl_multi_wakeup(Multi(m_multi));
    m_thread.join();
    // The thread has ended, so the exchanges can be freed here; their easy handles go before the
    // multi handle.
    m_running.clear();
    curl_multi_cleanup(Multi(m_multi));
}

void CurlWorker::Start(std::shared_ptr<Transfer::State> state) {
    {
        const std::scoped_lock lock(m_mutex);
        m_queued.push_back(std::move(state));
        // Counted in the same locked step as the queueing, so IsBusy is true from the moment the
        // request is in.
        ++m_unfinished;
        m_wake.notify_all();
    }
    curl_multi_wakeup(Multi(m_multi));
}

std::vector<std::shared_ptr<Transfer::State>> CurlWorker::TakeFinished() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_finished, {});
}

bool CurlWorker::IsBusy() const {
    const std::scoped_lock lock(m_mutex);
    return m_unfinished > 0;
}

void CurlWorker::Finished(std::shared_ptr<Transfer::State> state) {
    const std::scoped_lock lock(m_mutex);
    m_finished.push_back(std::move(state));
    // The count falls as the state joins the finished list, so once IsBusy is false every reply is
    // ready for TakeFinished.
    --m_unfinished;
}

void CurlWorker::Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        // Sleeps only when nothing is running; otherwise the poll at the end of the loop does the
        // waiting.
        if (m_running.empty()) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return stop.stop_requested() || !m_queued.empty(); });
        }
        AdmitQueued();
        int active = 0;
        curl_multi_perform(Multi(m_multi), &active);
        CollectFinished();
        DropAborted();
        if (!m_running.empty()) {
            curl_multi_poll(Multi(m_multi), nullptr, 0, k_pollMilliseconds, nullptr);
        }
    }
    // Transfers cut off by the stop are not passed to Finished, so their handlers do not run.
    for (const auto& exchange : m_running) {
        curl_multi_remove_handle(Multi(m_multi), exchange->easy);
    }
}

void CurlWorker::AdmitQueued() {
    std::deque<std::shared_ptr<Transfer::State>> queued;
    {
        const std::scoped_lock lock(m_mutex);
        // Empties the queue in one step, so Start is not held up during the preparation, and
        // Finished, which takes the same lock, can be called below.
        queued.swap(m_queued);
    }
    for (auto& state : queued) {
        auto exchange = std::make_unique<Exchange>();
        exchange->state = std::move(state);
        if (!exchange->Prepare()) {
            // A refused request still goes to the finished list, with the outcome Failed that a
            // Reply starts with, so its handler hears of it.
            Finished(exchange->state);
            continue;
        }
        curl_multi_add_handle(Multi(m_multi), exchange->easy);
        m_running.push_back(std::move(exchange));
    }
}

void CurlWorker::DropAborted() {
    std::erase_if(m_running, [this](const std::unique_ptr<Exchange>& exchange) {
        if (!exchange->state->aborted) {
            return false;
        }
        curl_multi_remove_handle(Multi(m_multi), exchange->easy);
        // Reported as finished to keep the count right; HttpClient::Finish sees the flag and skips
        // the handler.
        Finished(exchange->state);
        return true;
    });
}

void CurlWorker::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto found = std::ranges::find(m_running, message->easy_handle, &Exchange::easy);
        if (found == m_running.end()) {
            continue;
        }
        // Read before the handle is removed, because the removal makes the message invalid.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(Multi(m_multi), (*found)->easy);
        (*found)->Conclude(result);
        // The state is handed over before the erase destroys the exchange that refers to it.
        Finished((*found)->state);
        m_running.erase(found);
    }
}

} // namespace Axle::Net
