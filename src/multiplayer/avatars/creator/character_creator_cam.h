#pragma once

#include <map>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Moves the creator's camera smoothly to a named view: a transform below "CameraTransforms", beside the camera.
class CharacterCreatorCam : public Component {
public:
    static void Describe(Fields<CharacterCreatorCam>& fields);

    static constexpr float ViewSeconds = 0.5f;
    /// The view that the creator opens on.
    static constexpr const char* FirstView = "Character";
    /// Names a view's variant for a window wider than tall, framed above the panels at the bottom.
    static constexpr const char* WideSuffix = "Wide";
    static inline Ref<CharacterCreatorCam> instance;

    std::map<std::string, Ref<Transform>, std::less<>> positions;

    void Init();
    /// Half a second to the view of that name; a name without a view changes nothing.
    static void StartLerp(std::string_view view);
    /// From where the camera is now.
    void StartLerp(Vector3 destination, Quaternion rotation, float duration);
    bool IsMoving() const { return lerp < 1; }
    /// The view of that name, or its wide variant in a window wider than tall; null when there is none.
    Ref<Transform> ViewFor(std::string_view view) const;

private:
    void OnWake() override;
    void OnDestroy() override;
    void Update() override;

    bool isInit = false;
    float lerp = 1;
    float speed = 1;
    Vector3 startPos;
    Quaternion startRot;
    Vector3 destination;
    Quaternion desiredRot;
};

}  // namespace tavrik
