/*
 * Lets apps report launches and events for an installation, and records clicks on links. A launch
 * has to come first, since it creates the installation that events and updates look up. Clicks and
 * launches meet only in the database: following a link stores a click, and a new installation's
 * first launch can claim it and receive its value as the deep link. For the app's requests, the
 * key is checked in the same write transaction as the change it allows, and the commit comes last.
 * Following a link needs no key.
 */
#include <fmt/format.h>

#include "engine/io/text.h"
#include "server/api/api.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/http/arguments.h"
#include "server/http/router.h"
#include "server/web/pages.h"

namespace tavrik::server {
namespace {

// The attribution stand-in. An app is known by the digest of the dev key that it first came with, and every later
// request for it must carry the same key; the key itself is never kept. An installation is the random id that the app
// made. A click on one of the `/l/` links is claimed by the first install that follows it within ten minutes.

constexpr const char* KeyHeader = "x-attribution-key";
constexpr int64_t ClickWindowMs = 10 * 60 * 1000;
constexpr size_t MaxEventValues = 32;
constexpr size_t MaxLinkValueLength = 2048;
// Anyone with a dev key may post, so only the newest are kept.
constexpr int KeptLaunches = 100'000;
constexpr int KeptEvents = 100'000;
constexpr int KeptClicks = 10'000;

// Keeps at most the newest `kept` rows by number. With `kept` at 10000 and a highest number of
// 10005, rows up to 5 go and 6 to 10005 stay. In an empty table max gives NULL, so nothing
// matches. A table name cannot be a bound mark, so it is formatted in and must come from the code,
// never from a request.
void TrimTable(SqlConnection& sql, const char* table, int kept) {
    sql.Run(fmt::format("DELETE FROM {0} WHERE number <= (SELECT max(number) FROM {0}) - ?", table), {kept});
}

/// The partners that an installation's data is not shared with: a list of at most 16 short names.
std::string ExcludedPartners(const Json& body) {
    // An absent list counts as empty. The conditional yields a temporary copy in either case,
    // which the reference keeps alive until the function ends.
    const Json& partners = body.contains("excludedPartners") ? body.at("excludedPartners") : Json::array();
    if (!partners.is_array() || partners.size() > 16) {
        throw Refusal(Status::BadRequest, "\"excludedPartners\" must be a list of at most 16 names.");
    }
    for (const Json& partner : partners) {
        if (!partner.is_string()) {
            throw Refusal(Status::BadRequest, "\"excludedPartners\" must hold names.");
        }
        CheckLength(partner.get<std::string>(), "a partner", 0, 64);
    }
    return partners.dump();
}

/// Registers the app's key at its first request, and refuses any other key afterwards.
void CheckKey(SqlConnection& sql, const std::string& appId, const Request& request, int64_t now) {
    const std::string digest = Digest(request.Header(KeyHeader));
    // Inserting first and then reading back lets one comparison serve both cases: a new app finds
    // the digest just stored, while a known app still has its old one and a different key fails.
    sql.Run("INSERT OR IGNORE INTO attributionApps VALUES (?, ?, ?)", {appId, digest, now});
    if (sql.Value("SELECT keyDigest FROM attributionApps WHERE appId = ?", {appId}) != digest) {
        throw Refusal(Status::Unauthorized, "The dev key is not this app's.");
    }
}

/// The installation, once the caller has shown its app's key.
Json RequireInstallation(SqlConnection& sql, const std::string& id, const Request& request, int64_t now) {
    const Json installation = sql.Row("SELECT * FROM attributionInstallations WHERE id = ?", {id});
    if (installation.is_null()) {
        throw Refusal(Status::NotFound, "There is no such installation.");
    }
    // The app comes from the stored installation, not from the request, so a caller who holds only
    // another app's key is refused.
    CheckKey(sql, installation.at("appId"), request, now);
    return installation;
}

Response Launch(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments arguments(body);
    const std::string installationId = CheckPlainId(arguments.RequiredText("installationId"), "installationId");
    const std::string appId = CheckLength(arguments.RequiredText("appId"), "appId", 1, 128);
    const std::string customerUserId = CheckLength(arguments.Text("customerUserId"), "customerUserId", 0, 128);
    const std::string excluded = ExcludedPartners(body);
    const bool isDebug = arguments.Flag("debug");

    Transaction transaction = backend.store.Write();
    SqlConnection& sql = transaction.sql;
    CheckKey(sql, appId, request, transaction.now);
    const Json known = sql.Value("SELECT appId FROM attributionInstallations WHERE id = ?", {installationId});
    // An installation id stays with the app that first launched it. The key check above covers
    // only the app named in the body, so this comparison is what keeps that app from changing
    // another's installation.
    if (!known.is_null() && known != appId) {
        throw Refusal(Status::Conflict, "This installation belongs to another app.");
    }
    const bool isInstall = known.is_null();
    // Stays like this for a repeat launch and for an install that finds no click; the launch row
    // then records a null value.
    Json deepLink{{"status", "NOT_FOUND"}, {"value", nullptr}};
    if (isInstall) {
        sql.Run("INSERT INTO attributionInstallations VALUES (?, ?, ?, ?, ?)",
                {installationId, appId, customerUserId, excluded, transaction.now});
        // Takes the newest unclaimed click that is at most ten minutes old. It is marked as
        // claimed in the same transaction as the install, so that a later install does not get it
        // too.
        const Json click = sql.Row(
            "SELECT number, value FROM attributionClicks WHERE claimedBy IS NULL AND clickedAt >= ? "
            "ORDER BY number DESC LIMIT 1",
            {transaction.now - ClickWindowMs});
        if (!click.is_null()) {
            sql.Run("UPDATE attributionClicks SET claimedBy = ? WHERE number = ?",
                    {installationId, click.at("number")});
            deepLink = {{"status", "FOUND"}, {"value", click.at("value")}};
        }
    } else {
        // A repeat launch replaces both values, so an absent excludedPartners becomes an empty
        // list here, whereas UpdateInstallation keeps the stored one.
        sql.Run("UPDATE attributionInstallations SET customerUserId = ?, excludedPartners = ? WHERE id = ?",
                {customerUserId, excluded, installationId});
    }
    const char* conversion = isInstall ? "install" : "open";
    sql.Run("INSERT INTO attributionLaunches VALUES (NULL, ?, ?, ?, ?, ?, ?, ?)",
            {installationId, conversion, customerUserId, excluded, isDebug, deepLink.at("value"), transaction.now});
    TrimTable(sql, "attributionLaunches", KeptLaunches);
    transaction.Commit();
    const bool isFound = deepLink.at("status") == "FOUND";
    return JsonResponse(
        {{"conversion",
          {{"kind", conversion}, {"status", isFound ? "Non-organic" : "Organic"}, {"isFirstLaunch", isInstall}}},
         {"deepLink", deepLink}});
}

Response ReceiveEvent(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments arguments(body);
    const std::string installationId = arguments.RequiredText("installationId");
    const std::string name = CheckLength(arguments.RequiredText("name"), "name", 1, 64);
    // An event without values is accepted and stored with an empty object.
    const Json& values = body.contains("values") ? body.at("values") : Json::object();
    if (!values.is_object() || values.size() > MaxEventValues) {
        throw Refusal(Status::BadRequest, "\"values\" must be an object of at most 32 texts.");
    }
    for (const auto& [key, value] : values.items()) {
        CheckLength(key, "a value's name", 1, 64);
        if (!value.is_string()) {
            throw Refusal(Status::BadRequest, "Each of the \"values\" must be a text.");
        }
        CheckLength(value.get<std::string>(), "a value", 0, 256);
    }

    Transaction transaction = backend.store.Write();
    // Called for its checks alone: the installation has to exist and the key has to be its app's
    // before the event is stored.
    RequireInstallation(transaction.sql, installationId, request, transaction.now);
    transaction.sql.Run("INSERT INTO attributionEvents VALUES (NULL, ?, ?, ?, ?)",
                        {installationId, name, values.dump(), transaction.now});
    TrimTable(transaction.sql, "attributionEvents", KeptEvents);
    transaction.Commit();
    return JsonResponse(Json::object());
}

// Changes only what the body carries. An absent field falls back to the stored value, so the
// installation is read first and the update can then write both columns every time.
Response UpdateInstallation(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments arguments(body);
    Transaction transaction = backend.store.Write();
    const Json installation = RequireInstallation(transaction.sql, request.tail, request, transaction.now);
    const std::string customerUserId = arguments.Has("customerUserId")
                                           ? CheckLength(arguments.Text("customerUserId"), "customerUserId", 0, 128)
                                           : installation.at("customerUserId").get<std::string>();
    const std::string excluded = body.contains("excludedPartners")
                                     ? ExcludedPartners(body)
                                     : installation.at("excludedPartners").get<std::string>();
    transaction.sql.Run("UPDATE attributionInstallations SET customerUserId = ?, excludedPartners = ? WHERE id = ?",
                        {customerUserId, excluded, request.tail});
    transaction.Commit();
    return JsonResponse(
        {{"id", request.tail}, {"customerUserId", customerUserId}, {"excludedPartners", Json::parse(excluded)}});
}

/// The link host: records the click, and offers to open the value in the app.
Response FollowLink(Backend& backend, const Request& request) {
    const std::string& value = request.Field("deep_link_value");
    // Spaces and control characters fail, and so do bytes above 127: they are negative where char
    // is signed and too large where it is not.
    const bool isPrintable = std::ranges::all_of(value, [](char c) { return c > ' ' && c < 127; });
    if (value.empty() || value.size() > MaxLinkValueLength || !isPrintable) {
        Response page = PageResponse(backend, "link-missing");
        page.status = Status::NotFound;
        return page;
    }
    std::string query;
    // Passes on all the link's fields, deep_link_value included. A link with just
    // deep_link_value=shop gives the query ?deep_link_value=shop, and further fields are joined
    // with an ampersand.
    for (const auto& [name, field] : request.fields) {
        query += (query.empty() ? "?" : "&") + UrlEscape(name) + "=" + UrlEscape(field);
    }
    Transaction transaction = backend.store.Write();
    transaction.sql.Run("INSERT INTO attributionClicks (path, value, clickedAt) VALUES (?, ?, ?)",
                        {CheckLength(request.tail, "the link", 0, 256), value, transaction.now});
    TrimTable(transaction.sql, "attributionClicks", KeptClicks);
    transaction.Commit();
    return PageResponse(backend, "link", {{"address", "tavrik://" + value + query}, {"value", value}});
}

}  // namespace

void AddAttributionRoutes(Router& router) {
    router.Add("POST", "/attribution/v1/launches", Launch);
    router.Add("POST", "/attribution/v1/events", ReceiveEvent);
    router.Add("PATCH", "/attribution/v1/installations/*", UpdateInstallation);
    router.Add("GET", "/l/*", FollowLink);
}

}  // namespace tavrik::server
