#pragma once

#include <atomic>
#include <memory>

#include "engine/net/http.h"

namespace tavrik {

/// One HTTP exchange, shared between the task that waits for it and the network thread. Use it through http.h.
class Transfer {
public:
    static std::shared_ptr<Transfer> Start(const HttpRequest& request);
    static HttpResponse Perform(const HttpRequest& request);
    static void MapHost(const std::string& host, int loopbackPort);

    explicit Transfer(const HttpRequest& request);
    ~Transfer();

    bool IsConnected() const { return isConnected; }
    bool IsDone() const { return isDone; }
    std::int64_t BytesMoved() const { return bytesMoved; }
    float Progress() const { return progress; }
    /// Once it is done.
    HttpResponse TakeResponse() { return std::move(response); }
    void Abandon();

private:
    struct Handles;
    class Network;

    void SetRoute(const std::string& url);
    void SetHeaders(const HttpHeaders& headers);
    void SetContent(const HttpRequest& request);
    void SetCallbacks();
    void Finish(int result);

    std::unique_ptr<Handles> handles;
    HttpResponse response;
    std::size_t maxResponseBytes;
    std::atomic<bool> isConnected = false;
    std::atomic<bool> isDone = false;
    std::atomic<bool> isAbandoned = false;
    std::atomic<std::int64_t> bytesMoved = 0;
    std::atomic<float> progress = 0;
};

}  // namespace tavrik
