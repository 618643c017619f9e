#include "app/start_up.h"

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include <stdexcept>

#include "app/app_manager.h"
#include "app/local_server_host.h"
#include "assets/model/x_assets.h"
#include "core/config/scene_name.h"
#include "core/config/web_constants.h"
#include "engine/inspection/placed_assets.h"
#include "engine/io/files.h"
#include "engine/platform/device.h"
#include "engine/platform/host.h"
#include "engine/platform/screen.h"
#include "engine/platform/token_store.h"
#include "engine/templates/scene_loading.h"
#include "hosted/crash_log.h"
#include "hosted/rooms/room_client.h"

namespace tavrik {
namespace {

void OpenDataFolder(const std::string& chosenFolder) {
    if (!chosenFolder.empty()) {
        SetDataFolder(chosenFolder);
    }
    CreateFolder(DataFolder());

    // The desktop has one keyring, which a second installation or a driven run must not share.
    const bool isUsersOwn = chosenFolder.empty() && &Host::Current() != &HeadlessHost::Get();
    TokenStore::Open(JoinPath(DataFolder(), "tokens.json"),
                     isUsersOwn ? TokenStore::Keyring::Use : TokenStore::Keyring::Avoid);
}

/// The room service listens on UDP at the port number of the server's HTTP address, and takes WebSocket connections at
/// its HTTP port, which a page must use.
void FindRoomService(const std::string& serverUrl) {
    const std::size_t scheme = serverUrl.find("://");
    std::string_view rest = std::string_view(serverUrl).substr(scheme == std::string::npos ? 0 : scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    int port = serverUrl.starts_with("https") ? 443 : 80;
    std::string_view host = rest;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        host = rest.substr(1, close - 1);
        rest = rest.substr(std::min(close + 1, rest.size()));
        if (rest.starts_with(':')) {
            port = std::atoi(std::string(rest.substr(1)).c_str());
        }
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = std::atoi(std::string(rest.substr(colon + 1)).c_str());
    }
    RoomClient::SetServiceAddress(
        std::string(host), port, LaunchOptions::Current().roomsOverSocket ? RoomTransport::Socket : RoomTransport::Udp);
}

std::vector<PlacedAsset> ListRegisteredAssets() {
    std::vector<PlacedAsset> placed;
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        if (asset) {
            placed.push_back({.slug = asset->slug, .object = asset->sceneObject});
        }
    }
    return placed;
}

}  // namespace

void StartApplication(const LaunchOptions& options) {
    // Each thread that allocates would otherwise get a heap of its own, whose freed pieces no other thread reuses: the
    // workers, the drawing threads and the local server's would hold some tens of megabytes between them.
#ifndef __EMSCRIPTEN__
    mallopt(M_ARENA_MAX, 2);
#endif
    LaunchOptions::Current() = options;
    if (TavrikProduct::IsStudio() && !SceneExists(SceneName::MainMenu())) {
        throw std::runtime_error("The Studio edition is not available.");
    }
    Device::SetType(TavrikPlatform::IsMobile() ? DeviceType::Handheld : DeviceType::Desktop);
    // A desktop window does not turn: Studio is laid out wide, and a taller window is letterboxed.
    Screen::KeepShape(TavrikProduct::IsStudio() ? ScreenShapes::Landscape : ScreenShapes::Any);
    OpenDataFolder(options.dataFolder);
    CrashLog::Start(DataFolder(), WebConstants::RootURL());
#ifndef __EMSCRIPTEN__
    // The page always has a server: the one that served it.
    if (WebConstants::UsesLocalServer()) {
        LocalServerHost::Start();
    }
#endif
    FindRoomService(WebConstants::BrowserRootURL());
    listPlacedAssets = &ListRegisteredAssets;
    AppManager::BootUp();
    LoadScene(SceneName::Splash, SceneLoadMode::Single);
}

}  // namespace tavrik
