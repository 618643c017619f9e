#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class NavigationAgent;
class Renderer;

/// A shadow that keeps its offset from its parent and always points straight down, however the parent turns.
class BlobShadow : public Component {
public:
    static void Describe(Fields<BlobShadow>& fields);

private:
    void OnFirstFrame() override;
    void LateUpdate() override;

    Vector3 initialOffset;
    bool measured = false;
};

/// Marks the root of an effect's template. It does nothing.
class Effects : public Component {
public:
    static void Describe(Fields<Effects>&) {}
};

/// Spins its object about one of its own axes.
class HVN_RotateableObject : public Component {
public:
    static void Describe(Fields<HVN_RotateableObject>& fields);

    enum class ROTATION_AXIS { X, Y, Z };

    ROTATION_AXIS rotationAxis = ROTATION_AXIS::X;
    float rotationSpeed = 60;  ///< Degrees a second.
    bool randomSpeed = false;  ///< Within a third either side.
    bool randomDirection = true;

private:
    void OnFirstFrame() override;
    void Update() override;
};

/// Steps through the cells of a texture sheet, row after row from the top, a number of cells a second.
class HVN_TextureAnimator : public Component {
public:
    static void Describe(Fields<HVN_TextureAnimator>& fields);

    float indexX = 0;
    float indexY = 1;
    int uvTileX = 1;
    int uvTileY = 1;
    int fpsNumber = 10;
    bool isNormalMapAnimated = false;

    int LastIndex() const { return lastIndex; }

private:
    void OnFirstFrame() override;
    void Update() override;

    Vector2 size;
    Ref<Renderer> myRenderer;
    int lastIndex = -1;
};

class HVN_WispBehaviour;

/// Sends wisps walking between portals; one to a scene.
class HVN_WispsManager : public Component {
public:
    static void Describe(Fields<HVN_WispsManager>& fields);

    static inline Ref<HVN_WispsManager> singleton;

    std::vector<Ref<Transform>> portals;
    int numberOfWispsToBeSpawned = 0;
    Ref<HVN_WispBehaviour> wispTemplate;
    bool randomizeWispSpeed = true;
    float minWispSpeed = 5;
    float maxWispSpeed = 15;

    void SpawnWisps();
    Transform* GetRandomPortalTransform() const;
    const std::vector<Ref<HVN_WispBehaviour>>& Wisps() const { return wisps; }

private:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    std::vector<Ref<HVN_WispBehaviour>> wisps;
};

/// A wisp: walks to a portal, comes out of another, and walks on.
class HVN_WispBehaviour : public Component {
public:
    static void Describe(Fields<HVN_WispBehaviour>& fields);

    Ref<NavigationAgent> navMeshAgent;
    float minDistanceToTarget = 0.5f;
    Ref<Transform> lastPortalVisited;

    void SetNewTarget(bool teleport);
    void RandomizeWispAgent();

private:
    void OnWake() override;
    void OnFirstFrame() override;
    void Update() override;

    bool active = false;
};

}  // namespace tavrik
