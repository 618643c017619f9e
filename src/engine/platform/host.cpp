/*
 * Keeps track of the host that the app talks to and implements the headless one, which records
 * requests instead of carrying them out.
 */
#include "engine/platform/host.h"

#include "engine/object/immortal.h"
#include "engine/platform/screen.h"

namespace tavrik {
namespace {

// Not owned: a host must be replaced through SetCurrent before it is destroyed.
constinit Host* currentHost = nullptr;

}  // namespace

Host& Host::Current() {
    return currentHost ? *currentHost : HeadlessHost::Get();
}

void Host::SetCurrent(Host* host) {
    currentHost = host;
}

HeadlessHost& HeadlessHost::Get() {
    return Immortal<HeadlessHost>();
}

void HeadlessHost::TurnWindow() {
    if (canTurnWindow) {
        const Vector2 size = Screen::WindowSize();
        Screen::SetWindowSize(RoundToInt(size.y), RoundToInt(size.x));
    }
}

bool HeadlessHost::OpenLink(const std::string& url) {
    openedLinks.push_back(url);
    return true;
}

Task<std::optional<std::string>> HeadlessHost::ChooseFile(FileRequest request) {
    fileRequests.push_back(std::move(request));
    co_await NextFrame();
    // Taking the answer out leaves nothing, so a second request without a new one counts as
    // cancelled.
    co_return std::exchange(fileToChoose, std::nullopt);
}

}  // namespace tavrik
