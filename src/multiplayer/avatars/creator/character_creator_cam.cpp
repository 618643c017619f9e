/*
 * Moves the creator's camera between named views. Init indexes the transforms below
 * CameraTransforms by name once and puts the camera straight onto the first view, if there is one.
 * After that the static StartLerp looks up a view and passes its pose to the member overload,
 * which only records start, goal and speed; Update does the moving until lerp reaches 1.
 */
#include "multiplayer/avatars/creator/character_creator_cam.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/diagnostics/logging.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterCreatorCam);

void CharacterCreatorCam::Describe(Fields<CharacterCreatorCam>&) {}

void CharacterCreatorCam::OnWake() {
    Init();
}

void CharacterCreatorCam::OnDestroy() {
    // Another camera may have taken the slot since, so only its present holder empties it.
    if (instance == this) {
        instance = nullptr;
    }
}

void CharacterCreatorCam::Init() {
    if (std::exchange(isInit, true)) {
        return;
    }
    instance = this;
    const Ref<Transform> parent = transform->Parent();
    const Ref<Transform> views = parent ? parent->Find("CameraTransforms") : nullptr;
    if (!views) {
        Logging::LogError("[AvatarCreator] the camera has no CameraTransforms beside it");
        return;
    }
    const std::function<void(const Transform&)> enter = [&](const Transform& holder) {
        for (Transform* view : holder.ChildrenInPlace()) {
            // Of two views with the same name the one met first stays, parents before their
            // children.
            if (!positions.emplace(view->sceneObject->name, Ref(view)).second) {
                Logging::LogError("[AvatarCreator] two camera views are named " + view->sceneObject->name);
            }
            enter(*view);
        }
    };
    enter(*views);
    if (const Ref<Transform> first = ViewFor(FirstView)) {
        transform->SetPosition(first->Position());
        transform->SetRotation(first->Rotation());
    }
}

Ref<Transform> CharacterCreatorCam::ViewFor(std::string_view view) const {
    // In landscape "Character" is first looked up as "CharacterWide"; without that view the plain
    // one serves.
    if (!Screen::IsPortrait()) {
        if (const auto wide = positions.find(std::string(view) + WideSuffix); wide != positions.end() && wide->second) {
            return wide->second;
        }
    }
    const auto found = positions.find(view);
    return found != positions.end() ? found->second : nullptr;
}

void CharacterCreatorCam::StartLerp(std::string_view view) {
    if (!instance) {
        return;
    }
    if (const Ref<Transform> found = instance->ViewFor(view)) {
        instance->StartLerp(found->Position(), found->Rotation(), ViewSeconds);
    }
}

void CharacterCreatorCam::StartLerp(Vector3 to, Quaternion rotation, float duration) {
    startPos = transform->Position();
    startRot = transform->Rotation();
    destination = to;
    desiredRot = rotation;
    lerp = 0;
    // Progress per second: 0.5 s gives 2, so a frame of 0.02 s adds 0.04 and the move takes 25
    // frames. Zero or less gives a rate that ends the move on the next ordinary frame.
    speed = duration > 0 ? 1 / duration : 1e6f;
}

void CharacterCreatorCam::Update() {
    if (lerp >= 1) {
        return;
    }
    lerp = std::clamp(lerp + Clock::DeltaTime() * speed, 0.0f, 1.0f);
    transform->SetPosition(Lerp(startPos, destination, lerp));
    transform->SetRotation(Lerp(startRot, desiredRot, lerp).Normalized());
}

}  // namespace tavrik
