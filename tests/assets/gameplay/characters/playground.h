/*
 * Builds a small world around one player character and offers helpers to load and place assets,
 * start play, hold keys and watch frames. SetUp fills in the player's record, builds the app from
 * it and keeps the character in player, which the other helpers rely on. Tests usually place
 * things first and then call Play, which lets StartingTime pass, so their clocks start at 0.3
 * seconds.
 */
#pragma once

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/facades/tavrik_layers.h"
#include "engine/input/input_feed.h"
#include "engine/physics/collider.h"
#include "game/scenes/scene_controller.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {

/// The app with a draft open: level ground, and the player at the origin, looking along +z.
class Playground : public GameJourney {
protected:
    /// The seconds of a run that Play lets pass.
    static constexpr double StartingTime = 0.3;
    static constexpr int ThirdPerson = 1;

    void SetUp() override {
        // A reference into the game data, so the slug and controls must be set before Build reads
        // them.
        SaveGameSceneAsset& record = PutPlayer();
        record.slug = "x_teen_boy";
        record.activeControlsIndex = ThirdPerson;
        Build();
        player = Player().CharacterAsset;
    }

    void Load(const std::vector<std::string>& slugs) {
        for (const std::string& slug : slugs) {
            // An asset already loaded costs no time, so tests may name one again.
            if (!TavrikAssetBundles::HasLoadedAsset(slug)) {
                SceneController::LoadAssetDynamically(slug, [](X_Asset*) {});
                app.Until([&] { return TavrikAssetBundles::HasLoadedAsset(slug); });
                app.Wait(0.2);
            }
        }
    }

    Ref<X_Asset> Place(const std::string& slug, Vector3 position, float yaw = 0) {
        Load({slug});
        const Ref<X_Asset> asset =
            X_Assets::AddAsset(TavrikAssetBundles::GetLoadedItemBySlug(slug).As<X_Asset>(), position, slug);
        asset->transform->SetPose(position, Quaternion::Euler(0, yaw, 0));
        // Taken after the pose is set, so the yaw counts as the asset's initial rotation.
        asset->Transform->SetInitialRotation(asset->transform->Rotation());
        asset->IsSaved = true;
        return asset;
    }

    /// A bare obstacle.
    static Transform* Slab(Vector3 center, Vector3 size) {
        const Ref<SceneObject> slab = SceneObject::Create("Slab");
        slab->SetLayer(TavrikLayers::AssetLayer());
        slab->transform->SetPosition(center);
        // The size is the full extent: a slab centred at height 0.2 and 0.4 high reaches from 0 to
        // 0.4.
        slab->AddComponent<BoxCollider>()->SetSize(size);
        return slab->transform;
    }

    void Play() {
        StartTestPlay();
        app.Wait(StartingTime);
    }

    void Hold(KeyCode key, double seconds) {
        // The key stays down when this returns, until Release.
        InputFeed::Press(key);
        app.Wait(seconds);
    }

    void Release(KeyCode key, double seconds) {
        InputFeed::Release(key);
        app.Wait(seconds);
    }

    /// After each frame of that time.
    void Each(double seconds, const std::function<void()>& look) {
        // Counts frames at 60 a second, so half a second is 30 looks, and a fraction of a frame is
        // rounded up.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            app.Step();
            look();
        }
    }

    Vector3 Feet() const { return player->transform->Position(); }

    Ref<X_CharacterAsset> player;
};

}  // namespace tavrik
