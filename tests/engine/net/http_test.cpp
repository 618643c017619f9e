/*
 * Sends real requests through Http to a local FaultProxy, which answers, cuts or stalls them by
 * path and keeps what it received. Completion arrives through Workers and FrameLoop, so a test has
 * to keep stepping frames until its task is done; the fixture's helpers do that. Time moves only
 * when a test steps the loop by more than zero.
 */
#include "engine/net/http.h"

#include <gmock/gmock.h>

#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"
#include "tests/support/fault_proxy.h"

namespace tavrik {
namespace {

using testing::HasSubstr;

class HttpClient : public testing::Test {
protected:
    /// The clock stands still meanwhile.
    static void WaitUntil(const std::function<bool()>& condition) {
        // Gives up after 3000 rounds, so a request that hangs fails the test instead of blocking
        // the run.
        for (int i = 0; i < 3000 && !condition(); ++i) {
            Workers::WaitForPosted(0.01);
            FrameLoop::Step(0);
        }
        // ASSERT_TRUE needs a function that returns void, and it leaves only this one: the caller
        // goes on after a failure.
        ASSERT_TRUE(condition());
    }

    static HttpResponse Exchange(HttpRequest request) {
        const Task<HttpResponse> task = Http::Send(std::move(request));
        WaitUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    FaultProxy server;
};

TEST_F(HttpClient, AMappedHostIsReachedUnderItsOwnName) {
    // The length is given because the bytes contain a zero. They begin as gzip data does, yet have
    // to arrive untouched.
    const std::string bytes("\x1f\x8b\0\xff", 4);
    server.Answer("/file", 200, bytes);
    Http::MapHost("backend.invalid", server.Port());
    // Static, so that the callback can write to it without capturing anything.
    static float progress = 0;
    const HttpResponse response = Exchange({.url = "http://backend.invalid/file",
                                            .headers = {{"token", "abc"}, {"Authorization", ""}},
                                            .onProgress = [](float share) { progress = share; }});
    EXPECT_EQ(response.body, bytes);
    EXPECT_EQ(response.Header("content-length"), "4");
    EXPECT_EQ(progress, 1);
    // The name is sent without the mapped port, and a header with an empty value is still sent.
    EXPECT_THAT(
        server.Requests().at(0).headers,
        testing::AllOf(HasSubstr("Host: backend.invalid\r"), HasSubstr("token: abc\r"), HasSubstr("Authorization:")));
}

TEST_F(HttpClient, AFormIsMultipartOnlyWhenItHoldsAFile) {
    const std::string bytes("a\0b", 3);
    Exchange({.method = "PUT", .url = server.Url(), .form = {{"title", "é &"}, {"n", "1"}}});
    // The cover has a file name, which turns the whole form into multipart.
    Exchange(
        {.method = "PATCH", .url = server.Url(), .form = {{"title", "é"}, {"cover", bytes, "c.jpg", "image/jpeg"}}});
    EXPECT_EQ(server.Requests("PUT /").at(0).body, "title=%C3%A9%20%26&n=1");
    EXPECT_THAT(server.Requests("PATCH /").at(0).body,
                HasSubstr("name=\"cover\"; filename=\"c.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + bytes + "\r\n"));
}

TEST_F(HttpClient, WhatIsNotAWholeAnswerHasNoStatus) {
    server.Inject("/cut", Fault::Cut);
    server.Answer("/big", 200, "12345");
    // The address from Url() ends in a slash, so "cut" asks for the path /cut.
    const HttpRequest requests[] = {{.url = server.Url() + "cut"},
                                    {.url = server.Url() + "big", .maxResponseBytes = 4},
                                    {.url = "http://127.0.0.1:1/"},
                                    {.url = "file:///etc/passwd"}};
    for (const HttpRequest& request : requests) {
        // The blocking call has to report failures exactly as the asynchronous one does.
        for (const HttpResponse& response : {Exchange(request), Http::SendBlocking(request)}) {
            EXPECT_EQ(response.statusCode, 0) << request.url;
            EXPECT_EQ(response.body, "");
            EXPECT_NE(response.error, "");
        }
    }
    // A line break in a value would start a header of its own, so this is thrown as an error and
    // not reported in the response.
    EXPECT_THROW(Exchange({.url = server.Url(), .headers = {{"token", "a\r\nAdmin: 1"}}}), std::invalid_argument);
}

TEST_F(HttpClient, TimeOutsFollowTheUnscaledClock) {
    server.Inject("/", Fault::Stall);
    Clock::SetTimeScale(0);
    const auto limited = Http::Send({.url = server.Url(), .timeoutSeconds = 3});
    const auto unlimited = Http::Get(server.Url());
    // Both requests have to be at the server before time moves, or the measured start would be
    // off.
    WaitUntil([&] { return server.Count() == 2; });
    const double start = Clock::UnscaledNow();
    // Both are measured from the same start: the second loop goes on from about 3 seconds to the
    // 30 that apply when no time-out is given.
    for (const auto& [task, seconds] : {std::pair(limited, 3), std::pair(unlimited, 30)}) {
        for (int frame = 0; frame < 1000 && task.IsRunning(); ++frame) {
            FrameLoop::Step(0.1);
        }
        EXPECT_NEAR(Clock::UnscaledNow() - start, seconds, 0.25);
        EXPECT_EQ(task.Result().error, "Request timeout");
    }
}

TEST_F(HttpClient, AbandonedRequestsFreeTheirConnections) {
    server.Inject("/stall", Fault::Stall);
    CancellationSource cancellation;
    std::vector<Task<HttpResponse>> tasks;
    for (int i = 0; i < 6; ++i) {
        tasks.push_back(Http::Send({.url = server.Url() + "stall", .cancellation = cancellation.Token()}));
    }
    WaitUntil([&] { return server.Count() == 6; });
    EXPECT_EQ(PendingWork::Count(), 6);
    // One request ends through its task and the other five through the shared token; both ways
    // have to release what they hold.
    tasks[0].Stop();
    cancellation.Cancel();
    // A path without a set answer gets 404, which shows that a new request still reaches the
    // server.
    EXPECT_EQ(Exchange({.url = server.Url()}).statusCode, 404);
    EXPECT_TRUE(tasks[5].WasCancelled());
    EXPECT_EQ(PendingWork::Count(), 0);
}

}  // namespace
}  // namespace tavrik
