/*
 * Destroys the room object on this client through its registered component, then drops that
 * registration at once.
 */
#include "multiplayer/connection/net_client.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(NetClient);

void NetClient::DestroyInstance() {
    if (instance) {
        Destroy(instance->sceneObject);
        instance = nullptr;
    }
}

}  // namespace tavrik
