#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class Camera;
class X_CharacterAsset;
class X_CustomItemHolder_Skin;
struct UserAvatar;

/// The podium: one hidden copy of each base character, of which one shows, dressed as the current avatar.
class Characters : public Component {
public:
    static void Describe(Fields<Characters>& fields);

    std::vector<Ref<SceneObject>> AllCharacterAssets;
    Ref<SceneObject> CharacterObject;
    Ref<X_CharacterAsset> CharacterAsset;
    Ref<X_CustomItemHolder_Skin> skinItemHolder;
    /// After each RefreshSkin, for the skin row, which stands above this layer.
    Event<> onSkinRefreshed;

    void Init();
    /// Once per opening, after the bundles have loaded.
    void InstantiateCharacterAssets();
    /// Shows that base character, dressed as the current avatar. Another character than the shown one is saved.
    void SelectCharacterAsset(const std::string& slug);
    /// Shows the avatar's base character in its clothing, from the start of its animation.
    void SelectUserCharacter(const UserAvatar& avatar);
    /// Applies the worn skin again and refreshes the skin row.
    void RefreshSkin();
    void NextSkin();
    void PreviousSkin();
    void CheckRemoveCurrentCharacter();

private:
    Ref<Transform> activeTrans;
};

/// Turns the shown character about the vertical axis by a drag that starts on it.
class RotateCharacterOnSwipe : public Component {
public:
    static void Describe(Fields<RotateCharacterOnSwipe>& fields);

    static constexpr float DegreesPerPixel = 0.25f;

    bool isRotating = false;
    Vector2 lastMousePos;
    float desiredYRotation = 0;

private:
    void Update() override;
    void FixedUpdate() override;

    Ref<Camera> mainCam;
};

}  // namespace tavrik
