/*
 * Carries out a Transfer on a web page, on one thread, so that Start merely constructs it. The
 * constructor gathers method, address, content and headers in Handles, then SetCallbacks starts
 * the fetch with pointers to them. The callbacks find the transfer through userData and end in
 * Finish, which copies the answer out. Whoever takes the pointer out of handles->fetch closes the
 * fetch, so Finish and Abandon never both do.
 */
#include "engine/net/transfer.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/io/format.h"
#include "engine/io/guid.h"
#include "engine/io/text.h"

// The page's HTTP goes through the browser's fetch, which runs beside the main loop and calls back on it. The browser
// follows redirects and verifies certificates itself, and sends no request to another origin that the server has not
// allowed.
namespace tavrik {

// The fetch works with pointers into this text, so it is kept here for as long as the transfer
// lives.
struct Transfer::Handles {
    emscripten_fetch_t* fetch = nullptr;
    std::string method;
    std::string url;
    std::vector<std::string> headerText;
    std::vector<const char*> headerPointers;
    std::string content;
};

std::shared_ptr<Transfer> Transfer::Start(const HttpRequest& request) {
    return std::make_shared<Transfer>(request);
}

HttpResponse Transfer::Perform(const HttpRequest&) {
    // The page's one thread cannot wait for the browser, which answers on that thread.
    return {.error = "The page cannot wait for an answer"};
}

void Transfer::MapHost(const std::string&, int) {
    // The page reaches only what the browser reaches.
}

Transfer::Transfer(const HttpRequest& request)
    : handles(std::make_unique<Handles>()), maxResponseBytes(request.maxResponseBytes) {
    // The order matters: SetContent may add a Content-Type to the header text, SetHeaders then
    // takes pointers to all of that text, and SetCallbacks starts the fetch with everything in
    // place.
    SetRoute(request.url);
    SetContent(request);
    SetHeaders(request.headers);
    SetCallbacks();
}

// An open fetch would otherwise call back into a destroyed transfer.
Transfer::~Transfer() {
    Abandon();
}

void Transfer::Abandon() {
    isAbandoned = true;
    if (handles && handles->fetch) {
        // The member is cleared before the close, because closing a fetch in progress calls
        // onerror. Finish then finds no fetch and returns.
        emscripten_fetch_close(std::exchange(handles->fetch, nullptr));
    }
}

void Transfer::SetRoute(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        throw std::invalid_argument("Only HTTP and HTTPS addresses can be fetched: " + url);
    }
    handles->url = url;
}

void Transfer::SetHeaders(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            throw std::invalid_argument("The header " + name + " holds a line break");
        }
        handles->headerText.push_back(name);
        handles->headerText.push_back(value);
    }
    // Pointers are taken only after the last string is in, as a growing vector moves its strings.
    // One header gives three pointers: name, value and the null that ends the list.
    for (const std::string& text : handles->headerText) {
        handles->headerPointers.push_back(text.c_str());
    }
    handles->headerPointers.push_back(nullptr);
}

void Transfer::SetContent(const HttpRequest& request) {
    handles->method = request.method;
    if (std::ranges::any_of(request.form, [](const HttpFormField& field) { return !field.fileName.empty(); })) {
        // Made anew for each form, so that a value is most unlikely to contain it.
        const std::string boundary = "tavrik-" + Guid::New().ToText();
        std::string& content = handles->content;
        for (const HttpFormField& field : request.form) {
            content += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field.name + "\"";
            if (!field.fileName.empty()) {
                content += "; filename=\"" + field.fileName + "\"";
            }
            content += "\r\n";
            if (!field.contentType.empty()) {
                content += "Content-Type: " + field.contentType + "\r\n";
            }
            // The empty line ends the part's own headers. The break after the value belongs to the
            // boundary that follows, not to the value.
            content += "\r\n" + field.value + "\r\n";
        }
        content += "--" + boundary + "--\r\n";
        handles->headerText.push_back("Content-Type");
        handles->headerText.push_back("multipart/form-data; boundary=" + boundary);
        return;
    }
    std::vector<std::string> pairs;
    for (const HttpFormField& field : request.form) {
        pairs.push_back(UrlEscape(field.name) + "=" + UrlEscape(field.value));
    }
    handles->content = pairs.empty() ? request.body : Join(pairs, "&");
    if (!pairs.empty()) {
        handles->headerText.push_back("Content-Type");
        handles->headerText.push_back("application/x-www-form-urlencoded");
    }
}

void Transfer::SetCallbacks() {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    // The initialized attributes are all zero, so leaving the last byte alone keeps the name
    // terminated.
    std::strncpy(attributes.requestMethod, handles->method.c_str(), sizeof(attributes.requestMethod) - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.requestHeaders = handles->headerPointers.data();
    if (!handles->content.empty()) {
        attributes.requestData = handles->content.data();
        attributes.requestDataSize = handles->content.size();
    }
    attributes.userData = this;
    attributes.onsuccess = [](emscripten_fetch_t* fetch) { static_cast<Transfer*>(fetch->userData)->Finish(0); };
    attributes.onerror = [](emscripten_fetch_t* fetch) { static_cast<Transfer*>(fetch->userData)->Finish(1); };
    attributes.onprogress = [](emscripten_fetch_t* fetch) {
        auto& transfer = *static_cast<Transfer*>(fetch->userData);
        transfer.isConnected = true;
        transfer.bytesMoved = static_cast<std::int64_t>(fetch->dataOffset + fetch->numBytes);
        // The total is 0 while the length is unknown, and the share then stays 0 until Finish.
        transfer.progress = fetch->totalBytes > 0 ? static_cast<float>(transfer.bytesMoved) / fetch->totalBytes : 0;
    };
    // Set from the start, so the stall clock in Http::Send also runs while the browser holds the
    // request back.
    isConnected = true;
    handles->fetch = emscripten_fetch(&attributes, handles->url.c_str());
}

// A status such as 404 arrives through onerror too, so the outcome is decided by the fetch's
// status. The result only chooses the error text when there is no status at all.
void Transfer::Finish(int result) {
    emscripten_fetch_t* fetch = std::exchange(handles->fetch, nullptr);
    if (!fetch) {
        return;
    }
    if (fetch->status == 0) {
        response = {.error = result == 0 ? "No answer" : "The server cannot be reached"};
    } else if (fetch->numBytes > maxResponseBytes) {
        response = {.error = "The answer is too large"};
    } else {
        response.statusCode = fetch->status;
        // Copied, because the close below frees the fetch together with its data.
        response.body.assign(fetch->data, fetch->numBytes);
        response.error = response.IsValid() ? "" : Format("HTTP status {0}", fetch->status);
        std::string headerText(emscripten_fetch_get_response_headers_length(fetch), '\0');
        // The extra byte is for the closing zero, which falls on the terminator that the string
        // already has.
        emscripten_fetch_get_response_headers(fetch, headerText.data(), headerText.size() + 1);
        for (const std::string& line : Split(headerText, "\r\n", EmptyPieces::Skip)) {
            // Only the first colon divides, so "date: 10:30" gives "date" and "10:30".
            if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
                response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            }
        }
        progress = 1;
    }
    emscripten_fetch_close(fetch);
    isDone = true;
}

}  // namespace tavrik
