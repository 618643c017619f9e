/*
 * Runs HTTP exchanges through libcurl, either on one detached network thread or on the caller's
 * own. The constructor turns a request into the options of one easy handle. Start then queues the
 * transfer for the network thread, whose loop admits it, moves its bytes and calls Finish, while
 * Perform drives the handle itself. The waiting side polls atomic flags and counters; the response
 * belongs to the thread that drives the handle until isDone is set, and to the waiter after that.
 */
#include "engine/net/transfer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/net/curl_library.h"
#include "engine/object/immortal.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

// While six connections to a host are each busy with a request, curl keeps a seventh transfer in
// its queue, and that transfer's isConnected stays false.
constexpr long ConnectionsPerHost = 6;
constexpr long ConnectSeconds = 15;
constexpr long MostRedirects = 5;

struct HostMap {
    std::mutex mutex;
    std::map<std::string, int> ports;
};

// The static runs curl's global set-up once, whichever thread builds the first transfer.
void StartCurl() {
    [[maybe_unused]] static const CURLcode started = Curl().curl_global_init(CURL_GLOBAL_DEFAULT);
}

}  // namespace

struct Transfer::Handles {
    // The easy handle refers to the form and the lists without owning them, so it goes first.
    // Those that were never made are null, which curl's free functions accept.
    ~Handles() {
        Curl().curl_easy_cleanup(easy);
        Curl().curl_mime_free(form);
        Curl().curl_slist_free_all(headers);
        Curl().curl_slist_free_all(routes);
    }

    CURL* easy = Curl().curl_easy_init();
    curl_mime* form = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* routes = nullptr;
};

/// The thread that moves every transfer's bytes.
class Transfer::Network {
public:
    // The member initializers have made multi before this body runs, so the thread starts on a
    // complete object. The thread never ends, so the object must never be destroyed.
    Network() {
        Curl().curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, ConnectionsPerHost);
        std::thread([this] { RunForEver(); }).detach();
    }

    // Without the wake-up an arrival could wait for the rest of the poll's minute.
    void Add(std::shared_ptr<Transfer> transfer) {
        const std::scoped_lock lock(mutex);
        arrivals.push_back(std::move(transfer));
        Wake();
    }

    // Of curl's multi functions this one may be called from another thread. A wake-up sent between
    // two polls is not lost: the next poll returns at once.
    void Wake() { Curl().curl_multi_wakeup(multi); }

private:
    [[noreturn]] void RunForEver() {
        constexpr int IdleMilliseconds = 60'000;
        while (true) {
            AdmitArrivals();
            // The handle has to leave multi before the entry goes, as the entry may be the last
            // owner and its end frees the handle. If curl refuses, the entry stays for the next
            // round. A transfer abandoned while still queued is dropped here before it moves a
            // byte.
            std::erase_if(running, [&](const auto& entry) {
                return entry.second->isAbandoned && Curl().curl_multi_remove_handle(multi, entry.first) == CURLM_OK;
            });
            int stillRunning = 0;
            Curl().curl_multi_perform(multi, &stillRunning);
            DeliverFinished();
            // Returns early when a socket is ready, a curl timer is due or Wake was called; the
            // minute is only the upper bound.
            Curl().curl_multi_poll(multi, nullptr, 0, IdleMilliseconds, nullptr);
        }
    }

    void AdmitArrivals() {
        const std::scoped_lock lock(mutex);
        for (const auto& transfer : std::exchange(arrivals, {})) {
            // This share keeps the transfer, and so its handle and callback target, alive while
            // curl works on it, even if the waiting task has let go.
            running[transfer->handles->easy] = transfer;
            Curl().curl_multi_add_handle(multi, transfer->handles->easy);
        }
    }

    void DeliverFinished() {
        int left = 0;
        while (const CURLMsg* message = Curl().curl_multi_info_read(multi, &left)) {
            // The message is curl's own memory and does not outlast the handle's removal, so the
            // result and the key are taken out first. The extracted node then keeps the transfer
            // alive through Finish.
            const CURLcode result = message->data.result;
            const auto finished = running.extract(message->easy_handle);
            Curl().curl_multi_remove_handle(multi, finished.key());
            finished.mapped()->Finish(result);
            // Wakes a main thread that sleeps until there is news.
            Workers::PostToMainThread([] {});
        }
    }

    CURLM* multi = Curl().curl_multi_init();
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> arrivals;
    std::map<CURL*, std::shared_ptr<Transfer>> running;
};

std::shared_ptr<Transfer> Transfer::Start(const HttpRequest& request) {
    auto transfer = std::make_shared<Transfer>(request);
    Immortal<Network>().Add(transfer);
    return transfer;
}

HttpResponse Transfer::Perform(const HttpRequest& request) {
    Transfer transfer(request);
    CURL* easy = transfer.handles->easy;
    // curl counts in milliseconds: 2.5 seconds become 2500, and 0 stays 0, which is no limit for
    // curl too.
    Curl().curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(request.timeoutSeconds * 1000));
    // Together with the next option this stands in for the stall check in Http::Send: curl gives
    // up once the speed has stayed below one byte a second for stallSeconds, rounded to whole
    // seconds.
    Curl().curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::lround(request.stallSeconds));
    transfer.Finish(Curl().curl_easy_perform(easy));
    return transfer.TakeResponse();
}

// Affects transfers built from now on, since SetRoute reads the map during construction.
void Transfer::MapHost(const std::string& host, int loopbackPort) {
    auto& hosts = Immortal<HostMap>();
    const std::scoped_lock lock(hosts.mutex);
    if (loopbackPort == 0) {
        hosts.ports.erase(host);
    } else {
        hosts.ports[host] = loopbackPort;
    }
}

Transfer::Transfer(const HttpRequest& request) : maxResponseBytes(request.maxResponseBytes) {
    // Must come before the handles, whose initializer already creates an easy handle.
    StartCurl();
    handles = std::make_unique<Handles>();
    CURL* easy = handles->easy;
    Curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which does not go together with several
    // threads.
    Curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tavrik");
    Curl().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    Curl().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.headers.empty() ? 1L : 0L);
    Curl().curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MostRedirects);
    SetRoute(request.url);
    SetHeaders(request.headers);
    SetContent(request);
    SetCallbacks();
}

Transfer::~Transfer() = default;

// Only raises a flag, because the handle may be in use on the network thread, which then removes
// it from multi itself.
void Transfer::Abandon() {
    if (!isDone) {
        isAbandoned = true;
        Immortal<Network>().Wake();
    }
}

void Transfer::SetRoute(const std::string& url) {
    Curl().curl_easy_setopt(handles->easy, CURLOPT_URL, url.c_str());
    // The slashes cut an address into the scheme, an empty piece, the host with its port, and the
    // path. Piece 2 up to its colon is the host name: host:8080 gives host.
    const std::vector<std::string> pieces = Split(url, "/");
    const std::string host = pieces.size() > 2 ? Split(pieces[2], ":")[0] : "";

    auto& hosts = Immortal<HostMap>();
    const std::scoped_lock lock(hosts.mutex);
    const auto mapped = hosts.ports.find(host);
    if (mapped != hosts.ports.end()) {
        // The empty field between the two colons matches any port. Only the connection goes
        // elsewhere; the Host header and the certificate check keep the name from the URL.
        handles->routes = Curl().curl_slist_append(nullptr, Format("{0}::127.0.0.1:{1}", host, mapped->second).c_str());
        Curl().curl_easy_setopt(handles->easy, CURLOPT_CONNECT_TO, handles->routes);
    }
    // A proxy named in the environment cannot reach this machine's own ports.
    if (mapped != hosts.ports.end() || host == "127.0.0.1" || host == "localhost") {
        Curl().curl_easy_setopt(handles->easy, CURLOPT_PROXY, "");
    }
}

void Transfer::SetHeaders(const HttpHeaders& headers) {
    // Spares uploads the round trip of asking first.
    handles->headers = Curl().curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : headers) {
        // curl takes a name with a bare colon as an order to leave that header out. The form with
        // a semicolon sends the header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // A line break would end this header early and begin another.
        if (line.find_first_of("\r\n") != line.npos) {
            throw std::invalid_argument("The header " + name + " holds a line break");
        }
        handles->headers = Curl().curl_slist_append(handles->headers, line.c_str());
    }
    Curl().curl_easy_setopt(handles->easy, CURLOPT_HTTPHEADER, handles->headers);
}

void Transfer::SetContent(const HttpRequest& request) {
    CURL* easy = handles->easy;
    // Replaces only the method's name in the request; the options below decide whether content is
    // sent.
    Curl().curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (std::ranges::any_of(request.form, [](const HttpFormField& field) { return !field.fileName.empty(); })) {
        handles->form = Curl().curl_mime_init(easy);
        for (const HttpFormField& field : request.form) {
            curl_mimepart* part = Curl().curl_mime_addpart(handles->form);
            Curl().curl_mime_name(part, field.name.c_str());
            // The explicit size lets a file hold zero bytes, and curl copies the data.
            Curl().curl_mime_data(part, field.value.data(), field.value.size());
            Curl().curl_mime_filename(part, field.fileName.empty() ? nullptr : field.fileName.c_str());
            Curl().curl_mime_type(part, field.contentType.empty() ? nullptr : field.contentType.c_str());
        }
        Curl().curl_easy_setopt(easy, CURLOPT_MIMEPOST, handles->form);
        return;
    }
    std::vector<std::string> pairs;
    for (const HttpFormField& field : request.form) {
        pairs.push_back(UrlEscape(field.name) + "=" + UrlEscape(field.value));
    }
    const std::string content = pairs.empty() ? request.body : Join(pairs, "&");
    // Setting post fields on a plain GET would give it a content type and a length. Other methods
    // get them even when empty, and so announce a length of 0.
    if (!content.empty() || request.method != "GET") {
        // The size has to be set first, because the next option copies that many bytes at once.
        // The copy is needed as content ends with this method.
        Curl().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(content.size()));
        Curl().curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, content.data());
    }
}

void Transfer::SetCallbacks() {
    // curl calls this when the connection is ready, just before it sends the request. From here on
    // Http::Send counts silence as a stall.
    const curl_prereq_callback onConnected = [](void* self, char*, char*, int, int) {
        static_cast<Transfer*>(self)->isConnected = true;
        return CURL_PREREQFUNC_OK;
    };
    const curl_write_callback onBytes = [](char* bytes, std::size_t, std::size_t count, void* self) -> std::size_t {
        auto& transfer = *static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes curl end with CURLE_WRITE_ERROR, which Finish
        // words as too large. With a limit of 100 and 90 held, a piece of 10 is kept and one of 11
        // ends the transfer.
        if (transfer.response.body.size() + count > transfer.maxResponseBytes) {
            return 0;
        }
        transfer.response.body.append(bytes, count);
        return count;
    };
    const curl_xferinfo_callback onProgress = [](void* self, curl_off_t expected, curl_off_t received, curl_off_t,
                                                 curl_off_t sent) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.bytesMoved = received + sent;
        // Of 200 expected bytes, 50 received give 0.25. Without a known length the share stays 0
        // until Finish sets it to 1.
        transfer.progress = expected > 0 ? static_cast<float>(received) / static_cast<float>(expected) : 0;
        return 0;
    };
    CURL* easy = handles->easy;
    Curl().curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    Curl().curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBytes);
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    Curl().curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    Curl().curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // curl calls the progress function only with this switched off.
    Curl().curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

void Transfer::Finish(int result) {
    if (result == CURLE_OK) {
        long status = 0;
        Curl().curl_easy_getinfo(handles->easy, CURLINFO_RESPONSE_CODE, &status);
        response.statusCode = static_cast<int>(status);
        // A 404 is a whole answer: it gets an error text but keeps its status, body and headers.
        response.error = response.IsValid() ? "" : Format("HTTP status {0}", status);
        // The -1 picks the last request, so after redirects only the final answer's headers are
        // listed. They are copied because curl's strings belong to the handle.
        for (curl_header* header = nullptr;
             (header = Curl().curl_easy_nextheader(handles->easy, CURLH_HEADER, -1, header));) {
            response.headers.emplace_back(header->name, header->value);
        }
        progress = 1;
    } else {
        // Half an answer must not pass for a whole one, whatever status it began with.
        response = {.error = result == CURLE_WRITE_ERROR ? "The answer is too large"
                                                         : Curl().curl_easy_strerror(static_cast<CURLcode>(result))};
    }
    // Comes last, since the waiting thread may move the response out as soon as it reads true.
    isDone = true;
}

}  // namespace tavrik
