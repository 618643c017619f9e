#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class CutsceneManager;
class GameCoverCreatorManager;
class KillCamController;
class Light;
class LoadOutManagerCreator;
class LoadOutManagerPlayer;
class MultiSelectManager;
class SceneSettings;
class X_Asset;
class X_Style;
struct Styling;
struct TavrikAmbient;

/// The look of the game scene, and the way to its managers. Each setter stores its value in Settings, as the game's own
/// choice, and then applies it.
class Scene : public Component {
public:
    static void Describe(Fields<Scene>& fields);

    static constexpr float GravityValue = 15.81f;

    static inline Ref<Scene> instance;
    static SceneSettings Settings;            ///< Outlives the scene; each restore fills it anew.
    static inline Ref<Transform> AssetStuff;  ///< The parent of what assets leave lying about.
    static inline std::shared_ptr<const Styling> CurrentStyling;

    // Each is empty without a game scene.
    static Ref<tavrik::CutsceneManager> CutsceneManager();
    static Ref<tavrik::GameCoverCreatorManager> GameCoverCreatorManager();
    static Ref<tavrik::KillCamController> KillCamController();
    static Ref<tavrik::LoadOutManagerCreator> LoadOutManagerCreator();
    static Ref<tavrik::LoadOutManagerPlayer> LoadOutManagerPlayer();
    static Ref<tavrik::MultiSelectManager> MultiSelectManager();

    static void SetLightColor(Color color);
    static void SetLightIntensity(float intensity);
    /// Ignored unless it has three colours.
    static void SetAmbient(const TavrikAmbient& ambient);
    static void SetGravity(float factor);
    static void SetAbyss(bool abyss);
    static void SetBackgroundSound(const std::string& sound);
    static void SetGroundTexture(const std::string& texName, bool isMainTexture);
    /// Gives the assets that the risen ground lifted.
    static std::vector<Ref<X_Asset>> SetTerrainHeight(float newHeight);
    static void SetWater(const std::string& water);
    static void SetSkybox(const std::string& skybox);
    static void SetWeather(const std::string& weather);
    static void SetSaveGameMode(bool enabled);

    static void RefreshFog();
    /// Applies what Settings say, which is the style's value wherever the game has none of its own.
    static void Stylize(X_Style* style);
    static void Destylize();
    /// Makes a preset's values the game's own.
    static void SetStyling(const Styling& styling);

    static void OnStateChange();
    static void OnSubStateChange();
    static void RemoveStuff();

private:
    void OnWake() override;

    Ref<tavrik::CutsceneManager> cutsceneManager;
    Ref<tavrik::GameCoverCreatorManager> gameCoverCreatorManager;
    Ref<tavrik::LoadOutManagerCreator> loadOutManagerCreator;
    Ref<tavrik::LoadOutManagerPlayer> loadOutManagerPlayer;
    Ref<tavrik::MultiSelectManager> multiSelectManager;
    Ref<Light> sun;
    Ref<SceneObject> walls;
};

}  // namespace tavrik
