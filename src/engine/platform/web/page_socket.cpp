/*
 * Carries binary messages over the browser's WebSocket and turns its callbacks into a queue of
 * events that the app takes out one at a time. The callbacks only append to the queue through Add,
 * and Poll hands out the oldest. Opening takes effect when Poll returns Opened, not when the
 * browser reports it, and messages sent before then wait and go out in their order. After a Closed
 * event, or a call to Close, nothing more is queued.
 */
#include <emscripten/websocket.h>

#include <deque>

#include "engine/platform/message_socket.h"

namespace tavrik {
namespace {

// By the protocol 1006 stands for an end without a closing handshake, so it is only reported to
// the app and never sent.
constexpr int BrokenCode = 1006;
constexpr int TooLargeCode = 1009;

/// The browser's WebSocket, whose events come between frames and wait here for the next Poll.
class PageSocket : public MessageSocket {
public:
    PageSocket(EMSCRIPTEN_WEBSOCKET_T socket, std::size_t largestMessage)
        : socket(socket), largestMessage(largestMessage) {
        // The browser's side keeps this bare pointer, so the object must stay at one address until
        // the destructor deletes the socket.
        emscripten_websocket_set_onopen_callback(socket, this, &OnOpen);
        emscripten_websocket_set_onmessage_callback(socket, this, &OnMessage);
        emscripten_websocket_set_onclose_callback(socket, this, &OnClose);
    }

    ~PageSocket() override {
        if (!isClosed) {
            emscripten_websocket_close(socket, 1000, "");
        }
        // No callback of it comes after this.
        emscripten_websocket_delete(socket);
    }

    void Send(std::span<const uint8_t> message) override {
        if (isClosed) {
            return;
        }
        // The browser refuses to send before the connection is open.
        if (!isOpen) {
            unsent.emplace_back(message.begin(), message.end());
            return;
        }
        emscripten_websocket_send_binary(socket, const_cast<uint8_t*>(message.data()),
                                         static_cast<uint32_t>(message.size()));
    }

    Event Poll() override {
        if (events.empty()) {
            return {};
        }
        Event event = std::move(events.front());
        events.pop_front();
        // isOpen has to be set before the loop, or Send would put each message back into unsent.
        if (event.type == Event::Type::Opened) {
            isOpen = true;
            for (const std::vector<uint8_t>& message : std::exchange(unsent, {})) {
                Send(message);
            }
        }
        return event;
    }

    void Close(int code) override {
        if (!isClosed) {
            // A page may close with 1000 and 3000 to 4999 alone.
            emscripten_websocket_close(socket, code == 1000 || (code >= 3000 && code <= 4999) ? code : 1000, "");
        }
        // isEnded makes Add drop what the callbacks still bring, such as the browser's own report
        // of this close.
        isClosed = true;
        isEnded = true;
        events.clear();
        unsent.clear();
    }

private:
    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
        static_cast<PageSocket*>(self)->Add({.type = Event::Type::Opened});
        return true;
    }

    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* self) {
        PageSocket& page = *static_cast<PageSocket*>(self);
        // Text messages are dropped without an event, as only binary ones are carried.
        if (event->isText) {
            return true;
        }
        // The app learns of TooLargeCode, while the other end is sent 1000. Closed is queued
        // first, so the close event that the browser brings later is dropped by Add.
        if (event->numBytes > page.largestMessage) {
            page.Add({.type = Event::Type::Closed, .closeCode = TooLargeCode});
            emscripten_websocket_close(page.socket, 1000, "");
            page.isClosed = true;
            return true;
        }
        page.Add({.type = Event::Type::Message,
                  .message = std::vector<uint8_t>(event->data, event->data + event->numBytes)});
        return true;
    }

    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* self) {
        PageSocket& page = *static_cast<PageSocket*>(self);
        page.Add({.type = Event::Type::Closed, .closeCode = event->wasClean ? event->code : BrokenCode});
        page.isClosed = true;
        return true;
    }

    void Add(Event event) {
        // Nothing comes after Closed, and nothing at all once the app closed it.
        if (isEnded) {
            return;
        }
        // Messages queued before Closed stay in the queue, so the app still gets them first.
        isEnded = event.type == Event::Type::Closed;
        events.push_back(std::move(event));
    }

    EMSCRIPTEN_WEBSOCKET_T socket;
    std::size_t largestMessage;
    bool isOpen = false;
    bool isClosed = false;
    bool isEnded = false;
    std::deque<Event> events;
    std::vector<std::vector<uint8_t>> unsent;
};

}  // namespace

std::unique_ptr<MessageSocket> MessageSocket::Open(const std::string& url, std::size_t largestMessage) {
    // The browser throws at a malformed address, which must not reach the app as a script error.
    const std::size_t host = url.starts_with("ws://") ? 5 : url.starts_with("wss://") ? 6 : 0;
    if (host == 0 || url.size() == host || url.find_first_of(" \t\r\n") != std::string::npos) {
        return nullptr;
    }
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.createOnMainThread = true;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    // Emscripten gives a handle above zero, or an error code or zero when there is no socket.
    if (socket <= 0) {
        return nullptr;
    }
    return std::make_unique<PageSocket>(socket, largestMessage);
}

}  // namespace tavrik
