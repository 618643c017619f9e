/*
 * Fetches a JSON text, turns it into a record and announces the outcome through LoadedRemoteJson
 * instead of returning it. Load drives the steps: BuildRequest makes the request, ReadAnswer turns
 * the response into event arguments, and the requester's id is added last. The component
 * remembered in the static instance only adds log and clipboard output, so every use of it is
 * guarded.
 */
#include "backend/rest/remote_json_loader.h"

#include "core/config/game_environment.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(RemoteJsonLoader);

void RemoteJsonLoader::Describe(Fields<RemoteJsonLoader>& fields) {
    fields.Add("debugName", &RemoteJsonLoader::debugName);
    fields.Add("debugWebFormFields", &RemoteJsonLoader::debugWebFormFields);
    fields.Add("debugDownloadHandlerText", &RemoteJsonLoader::debugDownloadHandlerText);
    fields.Add("copyResultToClipboard", &RemoteJsonLoader::copyResultToClipboard);
}

void RemoteJsonLoader::OnWake() {
    // The first component to wake supplies the debug settings; a later one changes nothing as long
    // as that reference holds.
    if (!instance) {
        instance = this;
    }
}

// The reader is the parser that LoadFromRemoteJson picks for its record type, which lets the rest
// of the loading do without templates.
Task<> RemoteJsonLoader::Load(std::string url, int requesterId, RequestMethod method, WebForm fields, Reader read) {
    if (url.empty()) {
        Logging::LogError(
            "RemoteJsonLoader: The url string is either null or empty. Can't load from an empty url; Procedure "
            "failed! ");
        co_return;
    }
    // PUT and PATCH end here without an event, as an empty address does above, so a requester must
    // not wait for an answer to them.
    if (method != RequestMethod::GET && method != RequestMethod::POST) {
        co_return;
    }
    const HttpResponse response = co_await Http::Send(BuildRequest(url, method, fields));
    // Checked only after the wait, as the component may have come or gone while the request was
    // under way.
    if (instance) {
        instance->ShowAnswer(response.body);
    }
    LoadedRemoteJsonEventArgs result = ReadAnswer(response, url, read);
    result.RequesterId = requesterId;
    LoadedRemoteJson(result);
}

HttpRequest RemoteJsonLoader::BuildRequest(const std::string& url, RequestMethod method, const WebForm& fields) {
    const bool isGet = method == RequestMethod::GET;
    WebForm texts;
    for (const WebFormField& field : fields) {
        if (instance && instance->debugWebFormFields) {
            // The field is added to the list only afterwards, so the size serves as its index and
            // the first field is logged as 0.
            Logging::Log(Format(isGet ? "GET parameter {0}: {1}" : "WebFormField {0}: {1}", texts.size(), field),
                         LogLevel::Debug);
        }
        // Only the name and the text value are taken over; the binary parts of a field do not
        // travel this way.
        texts.push_back({field.fieldName, field.fieldValue});
    }
    if (!isGet) {
        return {.method = "POST", .url = url, .form = ToHttpForm(texts)};
    }
    HttpRequest request{.url = WithQueryString(url, texts), .headers = {{"Authorization", ""}}};
    // A POST has already returned above, so only GET requests carry this header.
    if (GameEnvironment::RemoteCache == GameEnvironment::RemoteCacheType::Disabled) {
        request.headers.emplace_back("cache", "false");
    }
    return request;
}

LoadedRemoteJsonEventArgs RemoteJsonLoader::ReadAnswer(const HttpResponse& response, const std::string& url,
                                                       Reader read) {
    if (!response.IsValid()) {
        Logging::LogError(
            Format("{0}, Response Code: {1}, Failing URL: {2}", response.error, response.statusCode, url));
        // The body is kept even on failure, so that listeners can read what the server answered.
        return {.ErrorMessage = response.error, .RawJson = response.body};
    }
    try {
        // Text that does not fit the record makes the reader throw JsonError, which becomes a
        // failed result below, so listeners still hear of it.
        return {.Successful = true, .DeserializedObject = read(response.body), .RawJson = response.body};
    } catch (const JsonError& error) {
        const std::string name = instance && !instance->debugName.empty() ? instance->debugName : "RemoteJsonLoader";
        Logging::LogError(
            Format("{0}: There was an error loading the remote json! Error message: {1}", name, error.what()));
        return {.ErrorMessage = error.what(), .RawJson = response.body};
    }
}

// The settings work independently: with both debugDownloadHandlerText and a debugName, the text is
// logged twice.
void RemoteJsonLoader::ShowAnswer(const std::string& text) const {
    if (debugDownloadHandlerText) {
        Logging::Log(text, LogLevel::Debug);
    }
    if (copyResultToClipboard) {
        Clipboard::SetText(text);
    }
    if (!debugName.empty()) {
        Logging::Log("Response from " + debugName + ": " + text, LogLevel::Debug);
    }
}

}  // namespace tavrik
