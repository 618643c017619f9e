#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace tavrik {

namespace server {
class LocalServer;
}

/// Keeps the server inside the app running until the last scene has gone.
class LocalServerHost : public Component {
public:
    /// Its data lies in "server" in the app's data folder. Throws when it cannot start.
    static void Start();

private:
    void OnDestroy() override;

    std::shared_ptr<server::LocalServer> localServer;
};

}  // namespace tavrik
