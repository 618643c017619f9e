#pragma once

#include "backend/rest/web_form_field.h"

namespace tavrik {

/// Downloads files, such as published games.
class RemoteGetRequest {
public:
    /// Raised after every download, however it ended.
    static inline Event<> Sent;

    /// Tried up to five times unless it is refused with a 4xx or a 507; judge the response by its status. It ends early
    /// when whoever awaits it is stopped.
    static Task<HttpResponse> Get(std::string url, WebForm queryFields = {});
};

}  // namespace tavrik
