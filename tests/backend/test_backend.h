#pragma once

#include <memory>
#include <string>

#include "backend/cloud/cloud_manager.h"
#include "engine/scene/scene_object.h"
#include "server/administration.h"
#include "server/local_server.h"
#include "tests/support/fault_proxy.h"

namespace tavrik {

/// The real server behind a proxy, and the part of the app that signs in to it. After `Launch` and `AwaitSignIn`,
/// `Queries::Instance()` and uploads work as they do in the app.
class TestBackend {
public:
    TestBackend();
    ~TestBackend();

    /// Quits first if need be, so that only what is on disk carries over.
    void Launch();
    void Quit();
    /// Gives the user's id; throws when authentication does not complete.
    static std::string AwaitSignIn();

    server::LocalServer server;
    server::Administration admin;
    FaultProxy proxy;

private:
    std::unique_ptr<CloudManager> cloud;
    Ref<SceneObject> services;
};

}  // namespace tavrik
