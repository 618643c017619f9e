#include "server/local_server.h"

#include <fmt/format.h>

#include "engine/io/files.h"
#include "server/api/api.h"
#include "server/auth/routes.h"
#include "server/backend.h"
#include "server/http/listener.h"
#include "server/http/router.h"
#include "server/records/users.h"
#include "server/seeding.h"
#include "server/store/sweep.h"
#include "server/web/routes.h"

namespace tavrik::server {
namespace {

ServerSettings WithDefaultFolders(ServerSettings settings) {
    if (settings.bakedFolder.empty()) {
        settings.bakedFolder = ExecutableFolder() + "/../baked";
    }
    if (settings.siteFolder.empty()) {
        settings.siteFolder = ExecutableFolder() + "/../content/site";
    }
    // What a form left behind when the server stopped.
    RemoveFolder(JoinPath(settings.dataFolder, "incoming"));
    return settings;
}

}  // namespace

struct LocalServer::Parts {
    explicit Parts(ServerSettings settings) : backend(WithDefaultFolders(std::move(settings))) {}

    Backend backend;
    Router router{backend};
    Listener listener{backend.settings.address, backend.settings.port, backend.settings.limits,
                      JoinPath(backend.settings.dataFolder, "incoming")};
};

LocalServer::LocalServer(ServerSettings settings) : parts(std::make_unique<Parts>(std::move(settings))) {
    auto& [backend, router, listener] = *parts;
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
    if (const size_t swept = SweepStorage(backend.store); swept > 0) {
        fmt::print(stderr, "Server: removed {} stored files that no record names, left by a stop.\n", swept);
    }

    AddGraphQlRoutes(router);
    AddUploadRoutes(router);
    AddEconomyRoutes(router);
    AddAttributionRoutes(router);
    AddSignInRoutes(router);
    AddPlayerAccountRoutes(router);
    AddSinkRoutes(router);
    AddFileRoutes(router);
    AddSiteRoutes(router);
    listener.Serve(router);
}

LocalServer::~LocalServer() = default;

int LocalServer::Port() const {
    return parts->listener.Port();
}

const std::string& LocalServer::Url() const {
    return parts->backend.url;
}

}  // namespace tavrik::server
