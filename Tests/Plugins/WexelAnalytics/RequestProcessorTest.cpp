/*
 * Sends real HTTP requests to a loopback server and checks how the request processor queues,
 * retries, times out, cancels and reports them. A request is built, given its callbacks and
 * queued; after that it moves on only when Update is called, which Drain repeats until no request
 * is left. The server's routes each stand for one outcome: a JSON answer, an error status, a body
 * that is not JSON, and a late answer. HTTP clients sit in a static pool that processors share, so
 * its count is checked as well.
 */
#include "Plugins/WexelAnalytics/DataPlatform/RequestProcessor.h"

#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Support/WorldTest.h"

#include <atomic>

namespace Axle {
namespace {

class RequestProcessorTest : public WorldTest {
protected:
    RequestProcessorTest() {
        m_server->Get("/ok", [this](const httplib::Request&, httplib::Response& out) {
            ++m_served;
            out.set_content("{}", "application/json");
        });
        m_server->Get("/busy", [](const httplib::Request&, httplib::Response& out) {
            out.status = 503;
            out.set_content("try later", "text/plain");
        });
        m_server->Get("/text", [](const httplib::Request&, httplib::Response& out) {
            out.set_content("plain words", "text/plain");
        });
        m_server->Get("/slow", [](const httplib::Request&, httplib::Response& out) {
            // Lies between the two time-outs used with this route, 1 and 30 seconds, so one
            // request gives up and the other gets its answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            out.set_content("{}", "application/json");
        });
        m_server.Start();
    }

    // Only builds the request; nothing is sent until the caller queues it and a processor is
    // updated.
    std::shared_ptr<WexelRequest<Value>> Get(const std::string& url) {
        auto request = WexelRequest<Value>::Create(GetEndpoint(url, ""));
        request->SetEncodingPayload(DataEncoding::Json);
        return request;
    }
    /// Runs passes until the processor holds no request.
    [[nodiscard]] bool Drain(RequestProcessor& processor, double seconds = 20.0) {
        // False means that time ran out with requests still held, so callers assert the result
        // before they look at callbacks.
        return StepUntil(
            [&] {
                processor.Update();
                return processor.TotalRequestCount() == 0;
            },
            seconds);
    }

    LoopbackServer m_server;
    // Atomic because the server runs its handlers on its own threads while the test reads the
    // count.
    std::atomic<int> m_served = 0;
};

TEST_F(RequestProcessorTest, FiftyOfFiftyOneRequestsStartAndTheLastFollowsOnceOneIsDone) {
    RequestProcessor processor(m_server.Url(""));
    int succeeded = 0;
    for (int i = 0; i < 51; ++i) {
        Get(m_server.Url("/ok"))->WithSuccessCallback([&](const Value&) { ++succeeded; }).QueueRequest(processor);
    }
    // A single pass starts as many requests as the limit of 50 allows; the remaining one waits in
    // the queue until a place is free.
    processor.Update();
    EXPECT_EQ(processor.RunningRequestCount(), 50);
    EXPECT_EQ(processor.QueuedRequestCount(), 1);
    ASSERT_TRUE(Drain(processor));
    EXPECT_EQ(succeeded, 51);
    // The server's count matching the callbacks shows that no request was sent twice.
    EXPECT_EQ(m_served, 51);
}

TEST_F(RequestProcessorTest, AnErrorStatusFailsAtOnceWithItsCodeAndBody) {
    RequestProcessor processor(m_server.Url(""));
    std::vector<RequestFailedResponse> failures;
    Get(m_server.Url("/busy"))
        ->WithFailureCallback([&](const auto& failure) { failures.push_back(failure); })
        .QueueRequest(processor);
    ASSERT_TRUE(Drain(processor));
    // Exactly one failure is reported, and it carries the server's status and body. An answer with
    // an error status is final, unlike a connection that could not be made.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].ResponseCode, 503);
    EXPECT_EQ(failures[0].ResponseReason, "Service Unavailable");
    EXPECT_EQ(failures[0].ResponseError, "try later");
}

TEST_F(RequestProcessorTest, ASuccessThatCannotBeDecodedIsLoggedAndDroppedWithoutEitherCallback) {
    RequestProcessor processor(m_server.Url(""));
    std::vector<std::string> heard;
    Get(m_server.Url("/text"))
        ->WithSuccessBytesCallback([&](const Bytes&) { heard.push_back("bytes"); })
        .WithSuccessCallback([&](const Value&) { heard.push_back("success"); })
        .WithFailureCallback([&](const auto&) { heard.push_back("failure"); })
        .QueueRequest(processor);
    ASSERT_TRUE(Drain(processor));
    // The raw bytes are handed over before decoding, so that callback runs. Decoding then fails,
    // and the request ends with a logged exception and without success or failure, so a caller
    // waiting for either hears nothing.
    EXPECT_EQ(heard, std::vector<std::string>{"bytes"});
    const std::vector<std::string> exceptions = TakeExceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_THAT(exceptions[0], testing::HasSubstr("Failed to deserialize JSON response"));
}

TEST_F(RequestProcessorTest, ADroppedConnectionIsRetriedWithBackOffAndThenFails) {
    LoopbackServer closed;
    closed.Start();
    const std::string url = closed.Url("/gone");
    // Stopping the server after taking its address leaves a url on which nobody listens, so each
    // attempt fails to connect.
    closed.Stop();
    auto log = std::make_shared<NetworkingLogHandler>();
    std::vector<std::string> notices;
    log->OnRequestFailed = [&](const std::string&, const std::string&, const RequestFailedResponse& failure) {
        notices.push_back(failure.ResponseError);
    };
    RequestProcessor processor(url, log);
    std::vector<int> codes;
    Get(url)
        ->WithFailureCallback([&](const auto& failure) { codes.push_back(failure.ResponseCode); })
        .QueueRequest(processor);
    // The waits add up to about 13 seconds, so the time limit is raised above Drain's default of
    // 20.
    ASSERT_TRUE(Drain(processor, 30.0));
    // Each wait is 1.5 times the one before: 1, 1.5, 2.25 and 3.375, shown with one decimal. The
    // next would be 5.0625 and print as 5.1, so the expected 5.0 shows the upper limit at work.
    EXPECT_EQ(notices, (std::vector<std::string>{"Scheduling retry in 1.0 seconds", "Scheduling retry in 1.5 seconds",
                                                 "Scheduling retry in 2.3 seconds", "Scheduling retry in 3.4 seconds",
                                                 "Scheduling retry in 5.0 seconds"}));
    // The retries reach only the log handler; the request's own callback is called once, after the
    // last attempt.
    EXPECT_EQ(codes, std::vector<int>{RequestFailedResponse::k_httpExceptionResponseCode});
}

TEST_F(RequestProcessorTest, EachRequestKeepsItsOwnTimeOutOnASharedClientAndATimeOutIsAFault) {
    // Without retries the request that times out fails after its first attempt and is reported
    // once.
    RequestProcessor processor(m_server.Url(""), nullptr, RequestProcessorSettings{.MaxAttempts = 0});
    std::vector<std::string> outcomes;
    Get(m_server.Url("/slow"))
        ->WithCustomTimeout(30)
        .WithSuccessCallback([&](const Value&) { outcomes.push_back("patient answered"); })
        .QueueRequest(processor);
    Get(m_server.Url("/slow"))
        ->WithCustomTimeout(1)
        .WithFailureCallback(
            [&](const auto& failure) { outcomes.push_back("hasty " + std::to_string(failure.ResponseCode)); })
        .QueueRequest(processor);
    // Both requests use the same client, so a time-out set on the client itself would apply to
    // both; it has to belong to the request.
    EXPECT_EQ(HttpClientFactory::Count(), 1u);
    ASSERT_TRUE(Drain(processor));
    // The order follows from the times: the hasty request ends after 1 second, the patient one
    // after 2.5.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"hasty -1000", "patient answered"}));
}

TEST_F(RequestProcessorTest, ACancelledRequestIsReportedOnceAndHearsNoOtherCallback) {
    auto log = std::make_shared<NetworkingLogHandler>();
    int cancelled = 0;
    log->OnRequestCancelled = [&](const std::string&, const std::string&) { ++cancelled; };
    RequestProcessor processor(m_server.Url(""), log);
    // Both callbacks raise the same counter, so a call to either one would show.
    int answered = 0;
    auto request = Get(m_server.Url("/ok"))
                       ->WithSuccessCallback([&](const Value&) { ++answered; })
                       .WithFailureCallback([&](const auto&) { ++answered; })
                       .QueueRequest(processor);
    // Comes before the first Update, so the request is cancelled while still queued and the server
    // never sees it.
    request->RequestCancellation();
    ASSERT_TRUE(Drain(processor));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(m_served, 0);
}

TEST_F(RequestProcessorTest, ClientsArePooledPerHostAndAuthorisation) {
    RequestProcessor processor(m_server.Url(""));
    for (const char* auth : {"Bearer a", "Bearer b", "Bearer a"}) {
        Get(m_server.Url("/ok"))->WithAuthHeaders(auth).QueueRequest(processor);
    }
    // Three requests make two clients, since the third repeats the first one's authorisation. The
    // count is already right before any Update, so clients are made on queueing.
    EXPECT_EQ(HttpClientFactory::Count(), 2u);
    // A malformed address throws at the call, not later through the failure callback.
    EXPECT_THROW(Get("not an address")->QueueRequest(processor), std::invalid_argument);
    RequestProcessor other("https://elsewhere");
    // Disposing a processor that never sent anything still empties the pool, including the clients
    // made for the first one.
    other.Dispose();
    EXPECT_EQ(HttpClientFactory::Count(), 0u);
}

} // namespace
} // namespace Axle
