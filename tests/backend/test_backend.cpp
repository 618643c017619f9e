/*
 * Builds the test world's server, its proxy and the signed-in part of the app, and takes them down
 * again. Launch can be repeated to act out a restart, because it quits the running app first while
 * the server and its data folder stay.
 */
#include "tests/backend/test_backend.h"

#include "backend/accounts/authenticator.h"
#include "core/config/web_constants.h"
#include "engine/io/files.h"
#include "engine/net/http.h"
#include "engine/platform/token_store.h"
#include "tests/support/test_world.h"

namespace tavrik {

// The proxy needs the server's port, so server must stay declared before proxy in the class.
TestBackend::TestBackend()
    : server({.dataFolder = JoinPath(DataFolder(), "server")}),
      admin(JoinPath(DataFolder(), "server")),
      proxy(server.Port()) {
    Http::MapHost(WebConstants::LocalServerHost, proxy.Port());
    WebConstants::SetLocalServerURL(server.Url());
}

TestBackend::~TestBackend() {
    Quit();
}

void TestBackend::Launch() {
    Quit();
    TokenStore::Open(JoinPath(DataFolder(), "tokens.json"), TokenStore::Keyring::Avoid);
    cloud = std::make_unique<CloudManager>();
    cloud->Init();
    services = InstantiateXml("<Object><Queries/><Authenticator/></Object>");
}

void TestBackend::Quit() {
    // There are no services before the first launch. Frames are stepped after Destroy so that the
    // components are gone before the cloud manager is freed.
    if (services) {
        Destroy(services);
        StepFrames();
    }
    cloud.reset();
}

std::string TestBackend::AwaitSignIn() {
    if (!StepUntil([] { return Authenticator::IsAuthenticationComplete; })) {
        throw std::runtime_error("Authentication did not complete");
    }
    return Authenticator::CurrentUser.id;
}

}  // namespace tavrik
