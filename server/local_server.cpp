/*
 * Assembles the server and starts it in a fixed order. The ports are bound first, since the URL
 * needs the actual number; then the store is prepared, the routes are added, and only then does
 * the listener begin to serve. From there requests go from the listener through the router to
 * handlers that share one Backend, and upgraded connections go to the room service. Parts holds
 * all of these and undoes them in reverse.
 */
#include "server/local_server.h"

#include <fmt/format.h>

#include "engine/io/files.h"
#include "hosted/rooms/wire/codec.h"
#include "server/api/api.h"
#include "server/auth/routes.h"
#include "server/backend.h"
#include "server/http/listener.h"
#include "server/http/router.h"
#include "server/records/users.h"
#include "server/rooms/room_service.h"
#include "server/seeding.h"
#include "server/store/sweep.h"
#include "server/web/routes.h"

namespace tavrik::server {
namespace {

// Fills in only the folders left empty, relative to the executable, and clears leftover uploads.
// It runs before the backend and the listener exist, so no form can be writing to the folder it
// removes.
ServerSettings WithDefaultFolders(ServerSettings settings) {
    if (settings.bakedFolder.empty()) {
        settings.bakedFolder = ExecutableFolder() + "/../baked";
    }
    if (settings.siteFolder.empty()) {
        settings.siteFolder = ExecutableFolder() + "/../content/site";
    }
    if (settings.playerFolder.empty()) {
        settings.playerFolder = ExecutableFolder() + "/../../build-web/bin";
    }
    // What a form left behind when the server stopped.
    RemoveFolder(JoinPath(settings.dataFolder, "incoming"));
    return settings;
}

}  // namespace

// Members are destroyed from the last to the first, so their order here is the order of
// dependence: the router keeps a reference to the backend, which therefore comes before it.
struct LocalServer::Parts {
    explicit Parts(ServerSettings settings) : backend(WithDefaultFolders(std::move(settings))) {}

    Backend backend;
    Router router{backend};
    // The listener, which hands sockets to the rooms, stops first.
    std::unique_ptr<RoomService> rooms;
    std::optional<Listener> listener;
};

namespace {

/// The name in a checked ID token, for the room service's thread.
std::string NameOfToken(Backend& backend, std::string_view idToken) {
    // Any failure, a bad token included, becomes an empty name instead of an exception on the
    // caller's thread.
    try {
        Transaction transaction = backend.store.Read();
        const std::string userId = backend.signer.UserOf(idToken, TokenKind::Id, transaction.now);
        const Json name = transaction.sql.Value("SELECT username FROM users WHERE id = ?", {userId});
        return name.is_string() ? name.get<std::string>() : "";
    } catch (const std::exception&) {
        return "";
    }
}

/// HTTP on TCP and rooms on UDP at one port number: with port 0, the first free pair.
void ListenOnBoth(LocalServer::Parts& parts) {
    const ServerSettings& settings = parts.backend.settings;
    for (int attempt = 0;; ++attempt) {
        // TCP goes first, because with port 0 the number is known only once the listener has bound
        // it; the room service is then asked for that same number on UDP.
        parts.listener.emplace(settings.address, settings.port, settings.limits,
                               JoinPath(settings.dataFolder, "incoming"));
        parts.rooms = RoomService::Start(
            settings.address, parts.listener->Port(), std::string(RoomGameVersion),
            [&backend = parts.backend](std::string_view token) { return NameOfToken(backend, token); },
            {.silenceMilliseconds = settings.limits.roomSilenceMilliseconds});
        if (parts.rooms) {
            return;
        }
        // A fixed port would only fail again, so it gets one try. With port 0, attempts 0 to 20
        // make 21 tries at most.
        if (settings.port != 0 || attempt == 20) {
            throw std::runtime_error(fmt::format("The room service cannot listen on UDP port {} of {}.",
                                                 parts.listener->Port(), settings.address));
        }
        // Gives up the TCP port whose UDP twin was not available, before another pair is tried.
        parts.listener.reset();
    }
}

}  // namespace

LocalServer::LocalServer(ServerSettings settings) : parts(std::make_unique<Parts>(std::move(settings))) {
    ListenOnBoth(*parts);
    // These names refer to the members of Parts, not to copies.
    auto& [backend, router, rooms, listener] = *parts;
    const std::string& address = backend.settings.address;
    const bool isIpv6 = address.find(':') != std::string::npos;
    backend.url = fmt::format("http://{}:{}", isIpv6 ? "[" + address + "]" : address, Port());
    backend.schema = MakeSchema();
    {
        Transaction transaction = backend.store.Write();
        FoldStoredUsernames(transaction);
        transaction.Commit();
    }
    SeedFromBakedContent(backend.store, backend.settings.bakedFolder);
    // Done before Serve, so no request can be storing a file that its record does not name yet.
    if (const size_t swept = SweepStorage(backend.store); swept > 0) {
        fmt::print(stderr, "Server: removed {} stored files that no record names, left by a stop.\n", swept);
    }

    // All routes are in place before Serve, because the router has no lock and the listener's
    // threads read it. The order of these calls decides which of two overlapping patterns wins.
    AddGraphQlRoutes(router);
    AddUploadRoutes(router);
    AddEconomyRoutes(router);
    AddAttributionRoutes(router);
    AddSignInRoutes(router);
    AddPlayerAccountRoutes(router);
    AddSinkRoutes(router);
    AddFileRoutes(router);
    AddSiteRoutes(router);
    AddPlayerRoutes(router);
    // The room service is captured by reference, which holds because Parts destroys the listener
    // before it.
    listener->TakeUpgrades(backend.settings.roomSocketPath, [&rooms = *rooms](int socket, std::string received) {
        rooms.AdoptSocket(socket, std::move(received));
    });
    listener->Serve(router);
}

// Defined here, where Parts is a complete type, as its unique_ptr requires.
LocalServer::~LocalServer() = default;

int LocalServer::Port() const {
    return parts->listener->Port();
}

const std::string& LocalServer::Url() const {
    return parts->backend.url;
}

}  // namespace tavrik::server
