/*
 * Reports the launch, events and installation changes to the attribution service, and turns the
 * launch's answer into a deep link and a call on the receiver. InitSDK must come before StartSDK,
 * which settles the installation id and queues the launch ahead of everything else. Enqueue starts
 * SendQueue when none is running, SendQueue passes the requests to Send one by one, and Send gives
 * the launch's answer to ConcludeLaunch. The file installation.json carries the id, and whether a
 * launch has been answered, over to the next run.
 */
#include "hosted/attribution/attribution_sdk.h"

#include <filesystem>
#include <stdexcept>

#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/net/http.h"

namespace tavrik {
namespace {

constexpr double RequestTimeoutSeconds = 20;
constexpr size_t MaxQueuedRequests = 1000;
constexpr int64_t MaxLogBytes = 256 << 10;
// ConcludeLaunch tells a timeout from other failures by this text alone, so it must match what the
// HTTP layer reports.
constexpr const char* TimeoutText = "Request timeout";

const char* StatusName(AttributionDeepLink::Status status) {
    switch (status) {
        case AttributionDeepLink::Status::Found:
            return "FOUND";
        case AttributionDeepLink::Status::NotFound:
            return "NOT_FOUND";
        case AttributionDeepLink::Status::Error:
            return "ERROR";
    }
    return "";
}

/// What a refusal's body says, else what the transfer said.
std::string Description(int statusCode, const std::string& error, const std::string& body) {
    if (statusCode >= 200 && statusCode <= 299) {
        return "";
    }
    const Json answer = TryParseJson(body).value_or(Json());
    const Json& message = JsonAt(answer, "message");
    return message.is_string() ? message.get<std::string>() : error;
}

}  // namespace

std::string AttributionDeepLink::ErrorText() const {
    switch (error) {
        case Error::None:
            return "";
        case Error::Timeout:
            return "TIMEOUT";
        case Error::Network:
            return "NETWORK";
        case Error::HttpStatusCode:
            return "HTTP_STATUS_CODE " + std::to_string(httpStatusCode);
        case Error::Unexpected:
            return "UNEXPECTED";
    }
    return "";
}

std::string AttributionDeepLink::ToText() const {
    Json text{{"status", StatusName(status)}};
    if (status == Status::Found) {
        text["deepLinkValue"] = deepLinkValue;
    }
    if (status == Status::Error) {
        text["error"] = ErrorText();
    }
    return JsonText(text);
}

std::optional<AttributionDeepLink> AttributionDeepLink::FromText(std::string_view text) {
    const Json link = TryParseJson(text).value_or(Json());
    const Json& status = JsonAt(link, "status");
    const Json& value = JsonAt(link, "deepLinkValue");
    // A FOUND without a text value matches none of the cases below either and ends as nothing.
    if (status == "FOUND" && value.is_string()) {
        return AttributionDeepLink{.status = Status::Found, .deepLinkValue = value.get<std::string>()};
    }
    if (status == "NOT_FOUND") {
        return AttributionDeepLink{.status = Status::NotFound};
    }
    if (status == "ERROR") {
        for (const Error error : {Error::Timeout, Error::Network, Error::Unexpected}) {
            if (JsonAt(link, "error") == AttributionDeepLink{.error = error}.ErrorText()) {
                return AttributionDeepLink{.status = Status::Error, .error = error};
            }
        }
    }
    return std::nullopt;
}

AttributionSdk::AttributionSdk(std::string rootUrl, std::string dataFolder, std::string platformAppId)
    : rootUrl(std::move(rootUrl)), dataFolder(std::move(dataFolder)), platformAppId(std::move(platformAppId)) {}

std::string AttributionSdk::Folder() const {
    return JoinPath(dataFolder, FolderName);
}

std::string AttributionSdk::LogPath() const {
    return JoinPath(Folder(), "sdk.log");
}

void AttributionSdk::SetIsDebug(bool debug) {
    isDebug = debug;
}

void AttributionSdk::InitSDK(std::string key, std::string id, IAttributionConversionData* conversionReceiver) {
    if (std::exchange(isInitialized, true)) {
        throw std::logic_error("The attribution SDK is already initialised");
    }
    devKey = std::move(key);
    appId = id.empty() ? platformAppId : std::move(id);
    // Kept as a plain pointer and not owned: it must live until the launch has been concluded.
    // Null means that only the events tell the outcome.
    receiver = conversionReceiver;
    Log("init", "app " + appId + (isDebug ? ", debug" : ""));
}

void AttributionSdk::StartSDK() {
    if (!isInitialized) {
        throw std::logic_error("The attribution SDK is started before it is initialised");
    }
    if (std::exchange(isStarted, true)) {
        throw std::logic_error("The attribution SDK is already started");
    }
    try {
        installationId = LoadOrMakeInstallation();
    } catch (const IoError& failure) {
        // Counted as a new install each time, until the disk takes the id.
        installationId = Guid::New().ToText();
        Log("installation", failure.what());
    }
    Log("start", "installation " + installationId);
    // The final true marks the launch, which gives it the shorter deep link timeout of 10 seconds
    // and sends its answer to ConcludeLaunch.
    Enqueue({"POST", "launches",
             JsonText({{"installationId", installationId},
                       {"appId", appId},
                       {"customerUserId", customerUserId},
                       {"debug", isDebug},
                       {"excludedPartners", excludedPartners}}),
             true});
}

void AttributionSdk::SetCustomerUserId(std::string id) {
    if (id == customerUserId) {
        return;
    }
    customerUserId = std::move(id);
    // Before the start the value is only kept, as there is no installation to update yet; the
    // launch then carries it.
    if (isStarted) {
        UpdateInstallation(JsonText({{"customerUserId", customerUserId}}));
    }
}

void AttributionSdk::SetSharingFilterForPartners(std::vector<std::string> partners) {
    // An unchanged list sends nothing. The comparison minds the order, so the same partners in
    // another order count as a change.
    if (partners == excludedPartners) {
        return;
    }
    excludedPartners = std::move(partners);
    if (isStarted) {
        UpdateInstallation(JsonText({{"excludedPartners", excludedPartners}}));
    }
}

void AttributionSdk::SendEvent(std::string name, std::map<std::string, std::string> values) {
    // An event before the start is dropped rather than held, since there is no installation id to
    // send it under.
    if (!isStarted) {
        return;
    }
    Enqueue({"POST", "events", JsonText({{"installationId", installationId}, {"name", name}, {"values", values}})});
}

std::string AttributionSdk::GetAttributionId() const {
    // Before the start this is empty, and an id that an earlier run stored is read from the file
    // instead. Nothing is made or written here.
    if (!installationId.empty()) {
        return installationId;
    }
    const std::optional<std::string> stored = ReadFileIfExists(JoinPath(Folder(), "installation.json"));
    const Json installation = TryParseJson(stored.value_or("")).value_or(Json());
    const Json& id = JsonAt(installation, "installationId");
    return id.is_string() ? id.get<std::string>() : "";
}

void AttributionSdk::WaitForATTUserAuthorization(double seconds) {
    if (isStarted) {
        throw std::logic_error("The authorisation wait must be set before the attribution SDK starts");
    }
    // Only recorded: no request is held back by it. The log line cuts the fraction, so 2.9 is
    // written as 2.
    authorizationWaitSeconds = seconds;
    Log("att", "would wait " + std::to_string(static_cast<int>(seconds)) +
                   " s for the tracking authorisation; this device asks nobody");
}

void AttributionSdk::Log(std::string_view tag, std::string_view text) {
    try {
        const std::string path = LogPath();
        if (!FolderExists(Folder())) {
            CreateFolder(Folder());
            std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
        }
        if (FileExists(path) && FileSize(path) > MaxLogBytes) {
            // The newer half stays.
            const std::string old = ReadFile(path);
            // Searching from the middle for a line end keeps whole lines: in a file of 300,000
            // bytes the search begins at byte 150,000, and the text after the first newline stays.
            // With no newline there, the log is emptied.
            const size_t cut = old.find('\n', old.size() / 2);
            WriteFile(path, cut == std::string::npos ? "" : old.substr(cut + 1), FileAccess::OwnerOnly);
        }
        AppendToFile(path, DateTime::Now().ToIso() + " [" + std::string(tag) + "] " + std::string(text) + "\n");
    } catch (const IoError&) {
        // The log is the client's own business; the app goes on without it.
    }
}

std::string AttributionSdk::LoadOrMakeInstallation() {
    const std::string path = JoinPath(Folder(), "installation.json");
    const Json stored = TryParseJson(ReadFileIfExists(path).value_or("")).value_or(Json());
    const Json& id = JsonAt(stored, "installationId");
    if (id.is_string() && !id.get<std::string>().empty()) {
        hasLaunchedBefore = JsonAt(stored, "launched") == true;
        return id.get<std::string>();
    }
    const std::string made = Guid::New().ToText();
    CreateFolder(Folder());
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    // Stored as not launched until the service has answered a launch, since hasLaunchedBefore at
    // the next start comes from here.
    WriteFile(path, JsonText({{"installationId", made}, {"launched", false}}), FileAccess::OwnerOnly);
    return made;
}

void AttributionSdk::MarkLaunched() {
    // The flag turns before the write, so the file is written here at most once in a run, even if
    // the disk refuses it.
    if (!std::exchange(hasLaunchedBefore, true)) {
        WriteFile(JoinPath(Folder(), "installation.json"),
                  JsonText({{"installationId", installationId}, {"launched", true}}), FileAccess::OwnerOnly);
    }
}

void AttributionSdk::UpdateInstallation(std::string body) {
    Enqueue({"PATCH", "installations/" + UrlEscape(installationId), std::move(body)});
}

void AttributionSdk::Enqueue(Request request) {
    // When full, the newest request is the one lost; those waiting keep their order.
    if (queue.size() >= MaxQueuedRequests) {
        Log("queue", "full; dropped " + request.method + " " + request.path);
        return;
    }
    queue.push_back(std::move(request));
    // A running SendQueue looks at the queue again after each request and so finds this one
    // itself; a second one would send two at once.
    if (sending.IsDone()) {
        sending = SendQueue();
    }
}

Task<> AttributionSdk::SendQueue() {
    while (!queue.empty()) {
        // Moved out before the wait, because Enqueue may add to the queue meanwhile. It isn't put
        // back, whatever the answer.
        Request next = std::move(queue.front());
        queue.pop_front();
        co_await Send(std::move(next));
    }
}

Task<> AttributionSdk::Send(Request request) {
    const HttpResponse response =
        co_await Http::Send({.method = request.method,
                             .url = rootUrl + "attribution/v1/" + request.path,
                             .headers = {{"Content-Type", "application/json"}, {KeyHeader, devKey}},
                             .body = request.body,
                             .timeoutSeconds = request.isLaunch ? DeepLinkTimeoutSeconds : RequestTimeoutSeconds});
    const std::string description = Description(response.statusCode, response.error, response.body);
    Log("request", request.method + " " + request.path + " " + std::to_string(response.statusCode) +
                       (description.empty() ? "" : " " + description));
    OnRequestResponse({response.statusCode, description});
    if (request.isLaunch) {
        ConcludeLaunch(response.statusCode, response.error, response.body);
    }
}

void AttributionSdk::ConcludeLaunch(int statusCode, const std::string& error, const std::string& body) {
    AttributionDeepLink link{.status = AttributionDeepLink::Status::Error};
    const std::optional<Json> answer = TryParseJson(body);
    // The Json() arm makes each of these a temporary of its own, which the reference keeps alive
    // to the end. Without a parsed body all three are null, and a 2xx status ends as Unexpected.
    const Json& conversion = answer ? JsonAt(*answer, "conversion") : Json();
    const Json& status = answer ? JsonAt(*answer, "deepLink.status") : Json();
    const Json& value = answer ? JsonAt(*answer, "deepLink.value") : Json();
    // For example, status 0 with the timeout text gives Timeout, 503 gives HttpStatusCode with 503
    // kept, and 200 with FOUND but no text value gives Unexpected.
    if (statusCode == 0) {
        link.error = error == TimeoutText ? AttributionDeepLink::Error::Timeout : AttributionDeepLink::Error::Network;
    } else if (statusCode < 200 || statusCode > 299) {
        link.error = AttributionDeepLink::Error::HttpStatusCode;
        link.httpStatusCode = statusCode;
    } else if (!conversion.is_object() || (status != "FOUND" && status != "NOT_FOUND") ||
               (status == "FOUND" && !value.is_string())) {
        link.error = AttributionDeepLink::Error::Unexpected;
    } else if (status == "FOUND") {
        link = {.status = AttributionDeepLink::Status::Found, .deepLinkValue = value.get<std::string>()};
    } else {
        link = {.status = AttributionDeepLink::Status::NotFound};
    }

    // Decides only where a failure goes, as there is no conversion then to tell the kind. A failed
    // launch isn't marked, so the next one still counts as first.
    const bool wasFirst = !hasLaunchedBefore;
    if (link.status == AttributionDeepLink::Status::Error) {
        const std::string reason = link.ErrorText();
        if (receiver) {
            wasFirst ? receiver->onConversionDataFail(reason) : receiver->onAppOpenAttributionFailure(reason);
        }
    } else {
        try {
            MarkLaunched();
        } catch (const IoError& failure) {
            Log("installation", failure.what());
        }
        if (receiver) {
            const std::string text = JsonText(conversion);
            // On success the service's own kind picks the method, not the local flag.
            JsonAt(conversion, "kind") == "install" ? receiver->onConversionDataSuccess(text)
                                                    : receiver->onAppOpenAttribution(text);
        }
    }
    // Raised for a failure as well as a success, after the receiver's call, and also when there is
    // no receiver.
    OnDeepLinkReceived(link);
}

}  // namespace tavrik
