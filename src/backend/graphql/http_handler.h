#pragma once

#include "backend/graphql/query.h"
#include "engine/net/http.h"

namespace tavrik {

/// Carries GraphQL operations over HTTP: queries as GET, the others as POST.
class HttpHandler {
public:
    static inline Event<> OnRequestBegin;
    /// Gives the last answer's body. When the attempts are given up, a text that says so comes first.
    static inline Event<const std::string&> OnRequestEnded;

    /// Gives the last attempt's answer, also when that failed.
    static Task<HttpResponse> PostAsync(std::string url, Query query, std::string token);

private:
    static HttpRequest CreateWebRequest(const std::string& url, const Query& query, const std::string& token);
};

}  // namespace tavrik
