/*
 * Drives small decorative behaviours of the world: ground shadows, spinning objects, animated
 * texture sheets and wisps that travel between portals. The first three work alone, each preparing
 * its values on the first frame and applying them on later updates. The wisps work together:
 * HVN_WispsManager registers itself as the singleton when it wakes and spawns them, and each
 * HVN_WispBehaviour looks the manager up for portals and speeds. A wisp therefore needs a manager
 * with at least two portals by its own first frame, or it stays inactive.
 */
#include "world/effects/world_scripts.h"

#include "core/diagnostics/logging.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/navigation_agent.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {

TAVRIK_REGISTER(BlobShadow);
TAVRIK_REGISTER(Effects);
TAVRIK_REGISTER(HVN_RotateableObject);
TAVRIK_REGISTER(HVN_TextureAnimator);
TAVRIK_REGISTER(HVN_WispsManager);
TAVRIK_REGISTER(HVN_WispBehaviour);

void BlobShadow::Describe(Fields<BlobShadow>&) {}

void BlobShadow::OnFirstFrame() {
    const Transform* parent = transform->Parent();
    // The offset is the difference of two world positions, so the parent's later turning does not
    // swing the shadow around it.
    initialOffset = transform->Position() - (parent ? parent->Position() : Vector3::Zero);
    measured = true;
}

void BlobShadow::LateUpdate() {
    const Transform* parent = transform->Parent();
    // Until the offset is measured it holds no placement, and applying it would lose the position
    // that the shadow was set up with.
    if (!measured || !parent) {
        return;
    }
    // Setting this after the ordinary updates lets the shadow follow where the parent has moved in
    // the same frame.
    transform->SetPosition(parent->Position() + initialOffset);
    transform->SetRotation(Quaternion::Euler(90, 0, 0));
}

void HVN_RotateableObject::Describe(Fields<HVN_RotateableObject>& fields) {
    fields.Add("rotationAxis", &HVN_RotateableObject::rotationAxis);
    fields.Add("rotationSpeed", &HVN_RotateableObject::rotationSpeed);
    fields.Add("randomSpeed", &HVN_RotateableObject::randomSpeed);
    fields.Add("randomDirection", &HVN_RotateableObject::randomDirection);
}

void HVN_RotateableObject::OnFirstFrame() {
    if (randomSpeed) {
        // A speed of 60 becomes something from 40 to 80.
        rotationSpeed = Random::Range(rotationSpeed - rotationSpeed / 3, rotationSpeed + rotationSpeed / 3);
    }
    // The upper bound of the whole-number range is left out, so this draws 0 or 1 and reverses
    // about half of the objects.
    if (randomDirection && Random::Range(0, 2) == 1) {
        rotationSpeed = -rotationSpeed;
    }
}

void HVN_RotateableObject::Update() {
    const Vector3 axis = rotationAxis == ROTATION_AXIS::X   ? Vector3::Right
                         : rotationAxis == ROTATION_AXIS::Y ? Vector3::Up
                                                            : Vector3::Forward;
    transform->Rotate(Quaternion::AngleAxis(rotationSpeed * Clock::DeltaTime(), axis));
}

void HVN_TextureAnimator::Describe(Fields<HVN_TextureAnimator>& fields) {
    fields.Add("indexX", &HVN_TextureAnimator::indexX);
    fields.Add("indexY", &HVN_TextureAnimator::indexY);
    fields.Add("uvTileX", &HVN_TextureAnimator::uvTileX);
    fields.Add("uvTileY", &HVN_TextureAnimator::uvTileY);
    fields.Add("fpsNumber", &HVN_TextureAnimator::fpsNumber);
    fields.Add("isNormalMapAnimated", &HVN_TextureAnimator::isNormalMapAnimated);
}

void HVN_TextureAnimator::OnFirstFrame() {
    // Counts below 1 are raised before they are used as divisors here and in Update. A sheet of 4
    // by 2 cells gives a cell size of 0.25 by 0.5.
    uvTileX = std::max(uvTileX, 1);
    uvTileY = std::max(uvTileY, 1);
    size = {1.0f / uvTileX, 1.0f / uvTileY};
    myRenderer = GetComponent<Renderer>();
    if (!myRenderer) {
        SetEnabled(false);
        return;
    }
    const std::shared_ptr<Material>& material = myRenderer->OwnMaterial();
    material->SetTextureScale(size, "_MainTex");
    if (isNormalMapAnimated) {
        material->SetTextureScale(size, "_BumpMap");
    }
}

void HVN_TextureAnimator::Update() {
    if (!myRenderer) {
        return;
    }
    // The frame number only tells when to step; the cell itself comes from indexX and indexY. At
    // 10 frames a second, 0.35 seconds gives frame 3. A slow update that passes several frame
    // numbers still moves on by one cell. As lastIndex starts at -1, the first update sets an
    // offset at once.
    const int frame = static_cast<int>(Clock::SinceSceneLoad() * fpsNumber) % (uvTileX * uvTileY);
    if (frame == lastIndex) {
        return;
    }
    // Texture height counts from the bottom, so the row is subtracted from 1. With two rows,
    // indexY 1 gives 1 - 0.5 = 0.5, the top row; the next step would make it 2, which becomes 0
    // and gives an offset of 1, the bottom row.
    const Vector2 offset{indexX * size.x, 1 - size.y * indexY};
    const std::shared_ptr<Material>& material = myRenderer->OwnMaterial();
    material->SetTextureOffset(offset, "_MainTex");
    material->SetTextureOffset(offset, "_BumpMap");
    indexX += 1;
    if (indexX >= static_cast<float>(uvTileX)) {
        indexX = 0;
        if (uvTileY > 1) {
            indexY += 1;
            // The last row's step, whose offset of 1 wraps to the bottom row.
            if (indexY >= static_cast<float>(uvTileY)) {
                indexY = 0;
            }
        }
    }
    lastIndex = frame;
}

void HVN_WispsManager::Describe(Fields<HVN_WispsManager>& fields) {
    fields.Add("portals", &HVN_WispsManager::portals);
    fields.Add("numberOfWispsToBeSpawned", &HVN_WispsManager::numberOfWispsToBeSpawned);
    fields.Add("wispTemplate", &HVN_WispsManager::wispTemplate);
    fields.Add("randomizeWispSpeed", &HVN_WispsManager::randomizeWispSpeed);
    fields.Add("minWispSpeed", &HVN_WispsManager::minWispSpeed);
    fields.Add("maxWispSpeed", &HVN_WispsManager::maxWispSpeed);
}

void HVN_WispsManager::OnWake() {
    // A second manager removes its whole object at once and leaves the first one registered.
    if (singleton && singleton != this) {
        DestroyNow(sceneObject);
        return;
    }
    singleton = this;
}

void HVN_WispsManager::OnDestroy() {
    // The wisps are placed under the manager's parent and not under the manager, so they would
    // outlive it if they were not removed here. Some may already be gone, hence the check.
    for (const Ref<HVN_WispBehaviour>& wisp : wisps) {
        if (wisp) {
            Destroy(wisp->sceneObject);
        }
    }
    // A duplicate that is destroyed in OnWake also comes through here, and must not clear the
    // registration of the manager that stays.
    if (singleton == this) {
        singleton = nullptr;
    }
}

void HVN_WispsManager::OnFirstFrame() {
    if (portals.size() > 1) {
        SpawnWisps();
    }
}

void HVN_WispsManager::SpawnWisps() {
    if (!wispTemplate) {
        Logging::LogError("Please set the wisp template of the wisps manager.");
        return;
    }
    for (int count = 0; count < numberOfWispsToBeSpawned; ++count) {
        const Transform* portal = GetRandomPortalTransform();
        wisps.push_back(Instantiate(wispTemplate, Placement{.parent = transform->Parent(),
                                                            .position = portal ? portal->Position() : Vector3::Zero,
                                                            .rotation = Quaternion{}}));
    }
}

// Gives null for an empty list, and also when the chosen entry is unset, so callers check the
// result.
Transform* HVN_WispsManager::GetRandomPortalTransform() const {
    return portals.empty() ? nullptr : portals[Random::Range(0, static_cast<int>(portals.size()))].Get();
}

void HVN_WispBehaviour::Describe(Fields<HVN_WispBehaviour>& fields) {
    fields.Add("navMeshAgent", &HVN_WispBehaviour::navMeshAgent);
    fields.Add("minDistanceToTarget", &HVN_WispBehaviour::minDistanceToTarget);
}

void HVN_WispBehaviour::OnWake() {
    // An agent that was assigned beforehand is kept; otherwise the one on the same object is used.
    if (!navMeshAgent) {
        navMeshAgent = GetComponent<NavigationAgent>();
    }
}

void HVN_WispBehaviour::OnFirstFrame() {
    const Ref<HVN_WispsManager> manager = HVN_WispsManager::singleton;
    if (manager && manager->portals.size() >= 2 && navMeshAgent) {
        // Update does nothing until this is set, so a wisp that fails the check stays where it is.
        active = true;
        // The first trip starts from where the wisp was spawned, so there is no warp.
        SetNewTarget(false);
    } else {
        Logging::LogError("You can't play with a wisp if there is not a wisp manager and it has at least 2 portals.");
    }
}

void HVN_WispBehaviour::Update() {
    if (active && navMeshAgent && navMeshAgent->RemainingDistance() <= minDistanceToTarget) {
        SetNewTarget(true);
    }
}

void HVN_WispBehaviour::SetNewTarget(bool teleport) {
    const Ref<HVN_WispsManager> manager = HVN_WispsManager::singleton;
    if (!manager || manager->portals.size() < 2 || !navMeshAgent) {
        return;
    }
    RandomizeWispAgent();
    const auto other = [&] {
        Transform* portal = nullptr;
        // Draws again until the portal differs from the last target. With a single portal that was
        // already the last target this would never end, which the check for two above rules out.
        // On the first trip there is no last target, so any portal that is set will do.
        do {
            portal = manager->GetRandomPortalTransform();
        } while (portal == lastPortalVisited.Get());
        return portal;
    };
    // The exit is drawn while lastPortalVisited still names the portal just reached, so the wisp
    // does not come out where it went in.
    if (teleport) {
        if (Transform* exit = other()) {
            navMeshAgent->Warp(exit->Position());
        }
    }
    if (Transform* target = other()) {
        // Recorded when the wisp sets out, so during the walk it names the portal ahead, and on
        // arrival the one just reached.
        lastPortalVisited = target;
        navMeshAgent->SetDestination(target->Position());
    }
}

// Draws a new speed for each trip, from 5 to 15 by default. The agent is not checked here, so a
// caller must have one, as SetNewTarget makes sure of first.
void HVN_WispBehaviour::RandomizeWispAgent() {
    if (const Ref<HVN_WispsManager> manager = HVN_WispsManager::singleton; manager && manager->randomizeWispSpeed) {
        navMeshAgent->speed = Random::Range(manager->minWispSpeed, manager->maxWispSpeed);
    }
}

}  // namespace tavrik
