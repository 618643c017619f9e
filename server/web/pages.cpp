/*
 * Builds the site's HTML answers from template files in the site folder and registers the routes
 * that send them. A handler picks a page name and, where needed, a map of values; PageResponse
 * sets that page into the layout and FillPage puts the values in. Form routes take the same path
 * twice: once to show the form, and again with the reason when the submission is refused.
 */
#include "server/web/pages.h"

#include "engine/io/files.h"
#include "engine/io/text.h"
#include "server/backend.h"
#include "server/web/routes.h"

namespace tavrik::server {
namespace {

// No source is allowed for scripts, so the pages have to work without them. frame-ancestors does
// not fall back to default-src and must be named by itself.
constexpr const char* PagePolicy =
    "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; frame-ancestors 'none'";

std::string EscapeHtml(std::string text) {
    // The ampersand goes first: replaced later, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    for (const auto& [from, to] :
         {std::pair{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&#39;"}}) {
        text = Replace(text, from, to);
    }
    return text;
}

std::string FillPage(const std::string& html, const TextMap& values) {
    std::string filled;
    size_t position = 0;
    for (size_t start = 0; (start = html.find("{{", position)) != std::string::npos;) {
        // In "Hi {{name}}!" start is 3 and end is 9, so the name is the 4 characters from 5, and
        // copying resumes at 11. With no closing "}}", end is size - 2 and the rest of the page is
        // left out.
        const size_t end = std::min(html.find("}}", start), html.size() - 2);
        const auto value = values.find(html.substr(start + 2, end - start - 2));
        // A name without a value becomes empty text. Values go straight to the output and are not
        // searched again, so a "{{" inside one stays as it is.
        filled += html.substr(position, start - position) + (value == values.end() ? "" : EscapeHtml(value->second));
        position = end + 2;
    }
    return filled + html.substr(position);
}

Response ShowGamePage(Backend& backend, const Request& request) {
    // The column names are the placeholder names of the game page, so renaming one here means
    // renaming it there. The inner join also gives no row when the game's user is gone.
    const Json game = backend.store.Read().sql.Row(
        "SELECT slug, title, description, coverPicture, coalesce(username, 'Anonymous') AS author "
        "FROM games JOIN users ON users.id = userId WHERE slug = ?",
        {TrimEnd(request.tail, "/")});
    if (game.is_null()) {
        Response page = PageResponse(backend, "game-missing");
        page.status = Status::NotFound;
        return page;
    }
    return PageResponse(backend, "game", game.get<TextMap>());
}

}  // namespace

Response PageResponse(const Backend& backend, const std::string& page, const TextMap& values) {
    const auto read = [&](const std::string& name) {
        return ReadFile(JoinPath(backend.settings.siteFolder, name + ".html"));
    };
    // The page goes in by plain Replace, which keeps its markup, and before FillPage, so that its
    // own placeholders are filled in the same pass as the layout's.
    return {
        Status::Ok,
        "text/html; charset=utf-8",
        FillPage(Replace(read("layout"), "{{page}}", read(page)), values),
        {{"Content-Security-Policy", PagePolicy}, {"Referrer-Policy", "no-referrer"}, {"Cache-Control", "no-store"}}};
}

void AddFormRoutes(Router& router, const std::string& path, const std::string& page, const Router::Handler& submit) {
    router.Add("GET", path, [page](Backend& backend, const Request&) { return PageResponse(backend, page); });
    // The handler keeps copies of page and submit because it runs after this function has
    // returned. Only a Refusal brings the form back; other exceptions pass through.
    router.Add("POST", path, [page, submit](Backend& backend, const Request& request) {
        try {
            return submit(backend, request);
        } catch (const Refusal& refusal) {
            return WithRefusal(PageResponse(backend, page, {{"error", refusal.what()}}), refusal);
        }
    });
}

void AddSiteRoutes(Router& router) {
    static const TextMap pages{{"/", "home"},
                               {"/tavrik-studio", "tavrik-studio"},
                               {"/game-exporter", "game-exporter"},
                               {"/terms-of-service/", "terms-of-service"},
                               {"/privacy-policy/", "privacy-policy"},
                               {"/community/", "community"},
                               {"/community-guidelines/", "community-guidelines"},
                               {"/ip-policy-takedown-requests", "takedown-requests"},
                               {"/third-party-notices", "third-party-notices"},
                               {"/economy-faq/", "support"},
                               {"/support/", "support"},
                               {"/hc/en-gb/requests/new", "support"}};
    for (const auto& [path, page] : pages) {
        router.Add("GET", path, [page](Backend& backend, const Request&) { return PageResponse(backend, page); });
    }
    router.Add("GET", "/games/*", ShowGamePage);
    // The pages' icon: the mark of four toy blocks.
    router.Add("GET", "/favicon.svg", [](Backend& backend, const Request&) {
        return Response{Status::Ok,
                        "image/svg+xml",
                        ReadFile(JoinPath(backend.settings.siteFolder, "favicon.svg")),
                        {{"Cache-Control", "max-age=86400"}}};
    });
    router.Add("GET", "/robots.txt", [](Backend&, const Request&) {
        return Response{Status::Ok, "text/plain", "User-agent: *\nDisallow: /\n"};
    });
}

}  // namespace tavrik::server
