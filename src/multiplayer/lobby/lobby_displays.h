#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;
class Ui3DModelRenderViewManager;
class X_FactionAsset;

/// The lobby's backdrop, which fades to the colour of the player's team.
class CharacterSelectBackground : public Component {
public:
    static void Describe(Fields<CharacterSelectBackground>& fields);

    void UpdateTeamColor();

private:
    void Paint(Color color);

    Ref<Image> teamBackgroundImage;
    Ref<Image> teamSpotImage;
    std::vector<Ref<Image>> particles;
    TaskHandle fade;
};

/// The player's name, and the name and colour of their team.
class TeamDisplayElement : public Component {
public:
    static void Describe(Fields<TeamDisplayElement>& fields);

    void UpdateTeamColor();

private:
    Ref<TextLabel> characterName;
    Ref<TextLabel> teamName;
    Ref<Image> teamColorImage;
};

/// Has the model stage show the player's asset.
class CharacterView : public Component {
public:
    void UpdateCharacterView(bool forceUpdate);
    void SetActive(bool active);

private:
    void OnDisable() override;

    Ref<X_FactionAsset> currentPlayerAsset;  ///< The one shown last.
    Ref<Ui3DModelRenderViewManager> stage;
};

}  // namespace tavrik
