/*
 * Runs the app's own server and ties its life to a component in the persistent scene.
 */
#include "app/local_server_host.h"

#include "core/config/web_constants.h"
#include "engine/io/files.h"
#include "engine/net/http.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "server/local_server.h"

namespace tavrik {

void LocalServerHost::Start() {
    auto started =
        std::make_shared<server::LocalServer>(server::ServerSettings{.dataFolder = JoinPath(DataFolder(), "server")});
    // The fixed host name leads to whichever port the server got.
    Http::MapHost(WebConstants::LocalServerHost, started->Port());
    WebConstants::SetLocalServerURL(started->Url());

    // The persistent scene outlives scene changes, and so does the server.
    const auto host = SceneObject::CreateIn(LoadedScene::Persistent(), "LocalServer")->AddComponent<LocalServerHost>();
    host->localServer = std::move(started);
}

void LocalServerHost::OnDestroy() {
    // The name stops leading to the server's port before the server is released.
    Http::MapHost(WebConstants::LocalServerHost, 0);
    localServer.reset();
}

}  // namespace tavrik
