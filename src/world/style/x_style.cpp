/*
 * Turns the slugs in the scene's settings into a sky, a weather and a water, each found among the
 * loaded templates. Stylize sets up all three and then lets the scene style itself; the setup
 * methods can also run again alone, since each compares with or removes what it placed before.
 * Weather and water are instances owned by the style and have to be destroyed, while the sky is
 * only a reference to its template.
 */
#include "world/style/x_style.h"

#include "assets/gameplay/props/x_water.h"
#include "assets/model/x_assets.h"
#include "assets/parts/asset_texture_bundles.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_network.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "world/style/tavrik_skybox.h"
#include "world/style/x_weather_effect.h"

namespace tavrik {

/// Written as its three colours.
template <>
struct FieldCodec<TavrikAmbient> {
    static void Read(TavrikAmbient& ambient, const FieldReader& reader) {
        ambient.Colors = ReadFieldValue<std::vector<Color>>(reader);
    }
};

namespace {

/// Empty, with a line in the log, when the slug names no loaded template of that kind.
template <class Piece>
Ref<Piece> LoadedPiece(const std::string& slug) {
    // An item with this slug wins, and a plain scene object is looked up only when there is no
    // such item. If the item lacks the wanted component, the result is empty even if a scene
    // object of the same slug has it.
    const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(slug);
    const SceneObject* loaded = item ? item->sceneObject : TavrikAssetBundles::GetLoadedSceneObjectBySlug(slug).Get();
    const Ref<Piece> piece = loaded ? loaded->GetComponent<Piece>() : nullptr;
    if (!piece) {
        Logging::LogError("No " + TypeName(typeid(Piece)) + " is loaded under the slug " + slug + ".");
    }
    return piece;
}

}  // namespace

TAVRIK_REGISTER(X_Style);

void Styling::Describe(Fields<Styling>& fields) {
    fields.Add("Name", &Styling::Name);
    fields.Add("MainColor", &Styling::MainColor);
    fields.Add("GroundTextures", &Styling::GroundTextures);
    fields.Add("LightColor", &Styling::LightColor);
    fields.Add("LightIntensity", &Styling::LightIntensity);
    fields.Add("Ambient", &Styling::Ambient);
    fields.Add("Skybox", &Styling::Skybox);
    fields.Add("WeatherEffect", &Styling::WeatherEffect);
    fields.Add("HasWater", &Styling::HasWater);
    fields.Add("Water", &Styling::Water);
    fields.Add("WaterHeight", &Styling::WaterHeight);
    fields.Add("BackgroundSound", &Styling::BackgroundSound);
    fields.Add("IsAbyss", &Styling::IsAbyss);
    fields.Add("Gravity", &Styling::Gravity);
}

void X_Style::Describe(Fields<X_Style>& fields) {
    fields.Base<X_Item>();
    fields.Add("Styling", &X_Style::Styling);
    fields.Add("PossibleStylings", &X_Style::PossibleStylings);
    fields.Add("PossibleLightColors", &X_Style::PossibleLightColors);
    fields.Add("PossibleAmbients", &X_Style::PossibleAmbients);
    fields.Add("PossibleGroundTextures", &X_Style::PossibleGroundTextures);
    fields.Add("PossibleSkyboxes", &X_Style::PossibleSkyboxes);
    fields.Add("PossibleWeatherEffects", &X_Style::PossibleWeatherEffects);
    fields.Add("PossibleBackgroundSounds", &X_Style::PossibleBackgroundSounds);
    fields.Add("PossibleWaterSlugs", &X_Style::PossibleWaterSlugs);
    // SetupSkybox relies on it: with no sky chosen and none shown before, this one is shown
    // without a check for null.
    fields.Required("fallbackSkybox", &X_Style::fallbackSkybox);
}

// The sky, weather and water are in place before the scene is handed the style. Calling it again
// is fine for these three: the sky is shown anew, the weather is replaced, and water of the same
// slug is only moved.
void X_Style::Stylize() {
    SetupSkybox();
    SetupWeather();
    RefreshWater();
    Scene::Stylize(this);
    isStylized = true;
    if (textureBundles) {
        textureBundles->disableMaterialReassignment = true;
    }
}

// CurrentSkybox is left as it is, so a later Stylize whose sky can't be found shows that one again
// and not the fallback.
void X_Style::Destylize() {
    DestroyWater();
    DestroyWeather();
    isStylized = false;
}

void X_Style::SetupSkybox() {
    const std::string skySlug = Scene::Settings.Skybox();
    const Ref<TavrikSkybox> chosen = skySlug.empty() ? nullptr : LoadedPiece<TavrikSkybox>(skySlug);
    // A failed or empty choice keeps the sky already shown; only the first setup falls back to the
    // default.
    if (chosen || !CurrentSkybox) {
        CurrentSkybox = chosen ? chosen : fallbackSkybox;
    }
    CurrentSkybox->Show();
}

void X_Style::SetupWeather() {
    // The old weather goes even if the new slug is empty or names nothing loaded, so two weathers
    // never overlap.
    DestroyWeather();
    const std::string weatherSlug = Scene::Settings.WeatherEffect();
    if (const auto weather = weatherSlug.empty() ? nullptr : LoadedPiece<X_WeatherEffect>(weatherSlug)) {
        weatherEffect = Instantiate(weather, {transform, transform->Position(), Quaternion::Identity});
    }
}

void X_Style::DestroyWeather() {
    if (weatherEffect) {
        Destroy(weatherEffect->sceneObject);
    }
    // Cleared so that a second call doesn't destroy the same object twice.
    weatherEffect = nullptr;
}

void X_Style::RefreshWater() {
    const float height = Scene::Settings.WaterHeight();
    // Height 0 counts as no water whatever slug is set: the empty slug differs from the current
    // water's, which is then destroyed, and neither branch below runs.
    const std::string waterSlug = height == 0 ? "" : Scene::Settings.Water();
    if (CurrentWater && CurrentWater->Asset->slug != waterSlug) {
        DestroyWater();
    }
    // Here any water left has the right slug, so a change of height alone, say from 2 to 3, moves
    // it and keeps its asset and id. A change of slug has just emptied CurrentWater and builds a
    // new one.
    if (CurrentWater) {
        CurrentWater->transform->SetPosition({0, height, 0});
    } else if (!waterSlug.empty()) {
        SetupWater(waterSlug, {0, height, 0});
    }
}

void X_Style::SetupWater(const std::string& waterSlug, Vector3 position) {
    const Ref<X_Water> waterTemplate = LoadedPiece<X_Water>(waterSlug);
    if (!waterTemplate) {
        return;
    }
    CurrentWater = InstantiateChild(waterTemplate->sceneObject, transform)->GetComponent<X_Water>();
    CurrentWater->transform->SetPose(position, Quaternion::Identity);
    const Ref<X_Asset> water = CurrentWater->Asset;
    // Registered before the network step, and taken out again by DestroyWater.
    X_Assets::AddToAssets(water);
    // Only the master client creates the network object, and only for water that has none yet and
    // needs one.
    if (TavrikNetwork::IsMasterClient() && !water->Networking && X_Asset_Networking::AssetNeedsNetworking(water)) {
        TavrikNetwork::InstantiateNetworkObject(water, water->id, position, X_Assets::NoId, false);
    }
}

void X_Style::DestroyWater() {
    if (!CurrentWater) {
        return;
    }
    // Held in a local because its ids and scene object are needed for the steps below. It leaves
    // both registries before its object is destroyed, so that neither lists a destroyed asset.
    const Ref<X_Asset> water = CurrentWater->Asset;
    X_Assets::Assets.Remove(water->InstanceId());
    X_Assets::GuidToAssetMap.erase(water->GUID);
    DestroyChild(water->sceneObject);
    CurrentWater = nullptr;
}

void X_Style::OnSubstateChange(GuiSubstate substate) {
    X_Item::OnSubstateChange(substate);
    // Runs after the base class has handled the change.
    if (CurrentWater) {
        CurrentWater->RefreshCollider();
    }
}

}  // namespace tavrik
