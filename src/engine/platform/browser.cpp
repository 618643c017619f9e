/*
 * Sends the user to a web page and waits for the browser to come back with an answer.
 * ReturnAddress starts a loopback listener once; Visit opens the link and returns a task; a
 * request to the listener finishes that task by way of the main thread. One visit can wait at a
 * time, and ending it answers with nothing.
 */
#include "engine/platform/browser.h"

#ifndef __EMSCRIPTEN__
#include <httplib.h>

#include <thread>
#endif

#include "engine/io/hash.h"
#include "engine/object/immortal.h"
#include "engine/platform/desktop.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

[[maybe_unused]] constexpr const char* ReturnPage = R"(<!doctype html><meta charset="utf-8"><title>Tavrik</title>
<body style="margin:0;height:100vh;display:grid;place-items:center;background:#12141F;color:#F4F6FF;font:20px sans-serif">
You can close this page and go back to Tavrik.</body>)";

struct BrowserState {
#ifndef __EMSCRIPTEN__
    httplib::Server listener;
#endif
    std::string returnAddress;
    std::optional<TaskSource<std::optional<BrowserMessage>>> visit;
};

// The visit is taken out before it is answered, so a late or second answer finds none, and code
// that runs on the result can begin another.
void FinishVisit(std::optional<BrowserMessage> answer) {
    if (const auto visit = std::exchange(Immortal<BrowserState>().visit, std::nullopt)) {
        visit->SetResult(std::move(answer));
    }
}

#ifndef __EMSCRIPTEN__
// Runs on a listener thread, so it copies what it needs and leaves the shared visit to the main
// thread. A path ending in "/done?code=1" gives "done" and the pair code, 1.
void HearReturn(const httplib::Request& request, httplib::Response& response) {
    const BrowserMessage message{request.matches[1], {request.params.begin(), request.params.end()}};
    Workers::PostToMainThread([message] { FinishVisit(message); });
    response.set_content(ReturnPage, "text/html");
}
#endif

}  // namespace

std::string Browser::ReturnAddress() {
#ifdef __EMSCRIPTEN__
    // A page cannot listen: a visit from it opens another tab, which does not come back with an answer.
    throw std::runtime_error("The page cannot be returned to from another site");
#else
    auto& browser = Immortal<BrowserState>();
    if (browser.returnAddress.empty()) {
        const std::string secretPath = "/" + ToHex(RandomBytes(16));
        browser.listener.new_task_queue = [] { return new httplib::ThreadPool(2); };
        browser.listener.set_keep_alive_max_count(1);
        browser.listener.Get(secretPath + "/?(.*)", &HearReturn);
        const int port = browser.listener.bind_to_any_port("127.0.0.1");
        if (port < 0) {
            throw std::runtime_error("No loopback port is free for the browser to return to");
        }
        // The port is already bound, so the address can be handed out before this thread starts to
        // accept.
        std::thread([&browser] { browser.listener.listen_after_bind(); }).detach();
        browser.returnAddress = "http://127.0.0.1:" + std::to_string(port) + secretPath;
    }
    return browser.returnAddress;
#endif
}

Task<std::optional<BrowserMessage>> Browser::Visit(std::string url) {
    // Whoever still waits for an earlier visit gets an empty answer before its source is replaced.
    EndVisit();
    const auto answer = Immortal<BrowserState>().visit.emplace().GetTask();
    if (!OpenLink(url)) {
        // The task is already in hand, so the caller receives it finished and empty.
        EndVisit();
    }
    return answer;
}

void Browser::EndVisit() {
    FinishVisit(std::nullopt);
}

}  // namespace tavrik
