#pragma once

#include <any>

#include "backend/rest/web_form_field.h"
#include "engine/io/record.h"
#include "engine/scene/component.h"

namespace tavrik {

struct LoadedRemoteJsonEventArgs {
    bool Successful = false;
    int RequesterId = 0;  ///< As the requester gave it, so that a listener can tell its own answers.
    std::string ErrorMessage;
    std::any DeserializedObject;  ///< The record; empty after a failure.
    std::string RawJson;
};

/// Loads a JSON document into a record and announces it. The component only holds settings for debugging; loading works
/// without one.
class RemoteJsonLoader : public Component {
public:
    static void Describe(Fields<RemoteJsonLoader>& fields);

    /// Raised once for every load that was sent, also when it failed.
    static inline Event<const LoadedRemoteJsonEventArgs&> LoadedRemoteJson;

    /// Only GET and POST are served.
    template <class Record>
    static Task<> LoadFromRemoteJson(std::string url, int requesterId, RequestMethod method, WebForm fields = {}) {
        return KeepRunning(Load(std::move(url), requesterId, method, std::move(fields),
                                [](std::string_view text) -> std::any { return FromJsonText<Record>(text); }));
    }

    std::string debugName;  ///< Names the loader in logs.
    bool debugWebFormFields = false;
    bool debugDownloadHandlerText = false;
    bool copyResultToClipboard = false;

private:
    using Reader = std::any (*)(std::string_view text);

    static Task<> Load(std::string url, int requesterId, RequestMethod method, WebForm fields, Reader read);
    static HttpRequest BuildRequest(const std::string& url, RequestMethod method, const WebForm& fields);
    static LoadedRemoteJsonEventArgs ReadAnswer(const HttpResponse& response, const std::string& url, Reader read);

    void OnWake() override;
    void ShowAnswer(const std::string& text) const;

    static inline Ref<RemoteJsonLoader> instance;
};

}  // namespace tavrik
