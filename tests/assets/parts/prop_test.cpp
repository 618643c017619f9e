/*
 * Checks what the parts of a placed asset do while building and in play: size, weight, physics,
 * skins, visibility, docking and saved values. Tests place assets, switch between the two modes
 * with SetPlaying and advance time themselves with StepFrames or StepSeconds, so a change that
 * takes time can be examined halfway as well as at its end. Several of them place a second asset
 * of the same kind to show that it is not affected or that it takes over a saved record.
 */
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_customizable_text.h"
#include "assets/parts/x_invisible_in_play.h"
#include "assets/parts/x_skins.h"
#include "core/facades/tavrik_layers.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "savegames/records/save_game_asset.h"
#include "tests/assets/parts/workshop.h"

namespace tavrik {
namespace {

using Prop = Workshop;

TEST_F(Prop, CostsNothingFromFrameToFrame) {
    Place("x_oak");
    Place("x_wall");
    SetPlaying(true);
    StepFrames(2);
    const auto counters = TavrikRuntime::Counters();
    // The counters cover actions registered for the update phases. A prop that registers one while
    // it has nothing to do makes this fail.
    EXPECT_EQ(counters.UpdateActions + counters.LateUpdateActions + counters.FixedUpdateActions, 0);
}

TEST_F(Prop, ScalesWithinItsLimitsAndWeighsAccordingly) {
    const Ref<X_Asset> crate = Place("x_crate");
    const float weight = crate->Rigid->Weight();
    // Both steps go far past the limits, so the crate must end at exactly 3 and then exactly 1/3
    // of its size.
    for (const auto& [delta, scale] : {std::pair{10.f, 3.f}, {-10.f, 1 / 3.f}}) {
        crate->Transform->ScaleRelatively(delta);
        StepFrames(2);
        // Two frames in, the change must still be under way; it is complete within the second that
        // follows.
        EXPECT_NE(crate->transform->LocalScale(), Vector3::One * scale);
        StepSeconds(1);
        EXPECT_EQ(crate->transform->LocalScale(), Vector3::One * scale);
        // The mass grows with the scale and not with the volume: at 3 it is three times the
        // weight, not 27 times.
        EXPECT_FLOAT_EQ(crate->Rigid->Rigidbody->Mass(), weight * scale);
        EXPECT_NEAR(crate->Anatomy->CachedAssetHeightExtends, scale / 2, 0.01f);
    }
    // The wish for 2.7 is snapped to about 2.
    EXPECT_NEAR(crate->Transform->GetSnappedAndClampedScale(Vector3::One, Vector3::One * 2.7f, true).y, 2, 0.1f);
}

TEST_F(Prop, ComesBackFromPlayAtTheSizeItWasLeftAt) {
    const Ref<X_Asset> grown = Place("x_rock"), reset = Place("x_rock", {9, 0, 0});
    grown->Transform->ScaleDirectly(Vector3::One * 2);
    reset->Transform->ScaleDirectly(Vector3::One * 2);
    reset->Transform->ResetScaleAndRotation();
    EXPECT_FALSE(reset->Transform->CanReset());
    SetPlaying(true);
    grown->Transform->ChangeScaleIngame(Vector3::One * 6, 2);
    StepSeconds(1);
    // Halfway through the two seconds, from 2 towards 6: 2 + (6 - 2) / 2 = 4.
    EXPECT_NEAR(grown->transform->LocalScale().x, 4, 0.1f);
    // Stopping in the middle of the change must also end it, or the rock would grow on while
    // building.
    SetPlaying(false);
    StepSeconds(1);
    EXPECT_EQ(grown->transform->LocalScale(), Vector3::One * 2);
    EXPECT_EQ(reset->transform->LocalScale(), Vector3::One);
}

TEST_F(Prop, FallsOnlyInPlayAndOnlyIfMovable) {
    const Ref<X_Asset> crate = Place("x_crate", {0, 3, 0}), rock = Place("x_rock", {9, 3, 0});
    StepSeconds(1);
    EXPECT_EQ(crate->transform->Position().y, 3);
    SetPlaying(true);
    StepSeconds(2);
    EXPECT_NEAR(crate->transform->Position().y, 0, 0.05f);
    EXPECT_EQ(rock->transform->Position().y, 3);

    // Forced loose during play, to show that the end of play makes it kinematic again regardless.
    crate->Rigid->ForceIsKinematic(false);
    SetPlaying(false);
    EXPECT_TRUE(crate->Rigid->IsKinematic());
}

TEST_F(Prop, KeepsTheCreatorsChoicesThroughASavegame) {
    const Ref<X_Asset> original = Place("x_rock");
    original->Rigid->CustomWeight = 7;
    original->Rigid->CustomIsMovable = true;
    original->Rigid->HasHitbox = false;
    SaveGameSceneAsset record;
    original->SaveCustomizableValues(record);

    const Ref<X_Asset> loaded = Place("x_rock", {9, 0, 0});
    loaded->LoadCustomizableValues(record);
    // The missing hitbox changes the layer in play only; while building the asset stays on the
    // ordinary layer.
    EXPECT_EQ(loaded->sceneObject->Layer(), TavrikLayers::AssetLayer());
    SetPlaying(true);
    EXPECT_EQ(loaded->Rigid->Rigidbody->Mass(), 7);
    // A rock is not movable by default, as the one that hangs in the air above shows, so this
    // comes from the record.
    EXPECT_FALSE(loaded->Rigid->IsKinematic());
    EXPECT_EQ(loaded->sceneObject->Layer(), TavrikLayers::NoHitboxLayer());
}

TEST_F(Prop, IsKnockedBackByAStrongHitForAMoment) {
    const Ref<X_Asset> crate = Place("x_crate"), other = Place("x_crate", {9, 0, 0});
    SetPlaying(true);
    crate->Rigid->KnockBack({1.5f, 0, 0});
    // A push of 1.5 is too weak to count, whereas one of 4 does.
    EXPECT_FALSE(crate->Rigid->IsKnockedBack());
    crate->Rigid->KnockBack({0, 0, 4});
    StepSeconds(0.5);
    EXPECT_TRUE(crate->Rigid->IsKnockedBack());
    // Pushed half a second after the first crate, whose own time must still run out before 0.8
    // seconds and not be prolonged by this.
    other->Rigid->KnockBack({0, 0, 4});
    StepSeconds(0.3);
    EXPECT_FALSE(crate->Rigid->IsKnockedBack());
}

TEST_F(Prop, InvisibleInPlayIsSeeThroughWhileBuildingAndStillSolid) {
    const Ref<X_Asset> block = Place("x_block");
    Renderer& renderer = *block->Anim->mainRenderer;
    block->InvisibleInPlay->SetInvisibleInPlay(true);
    EXPECT_EQ(renderer.GetMaterial()->state.blend, BlendMode::Alpha);
    SetPlaying(true);
    EXPECT_FALSE(renderer.IsEnabled());
    // The hidden block must still stop a ray from above, so hiding switches off the renderer but
    // not the collider.
    EXPECT_EQ(Physics::Raycast({{0, 20, 0}, Vector3::Down}, 20, TavrikLayers::WorldLayerMask())->collider,
              block->Collider);
    block->Particles->Play("Die");
    // An effect would give the hidden block away, so none may be created.
    EXPECT_FALSE(block->GetComponentInChildren<ParticleSystem>());

    SetPlaying(false);
    EXPECT_TRUE(renderer.IsEnabled());
    // Applied while the block is still marked invisible; the skin has to show once the mark is
    // removed. Skin numbers start at 1 for skins[0].
    block->Skins->ApplySkin(1);
    block->InvisibleInPlay->SetInvisibleInPlay(false);
    EXPECT_EQ(renderer.GetMaterial()->MainTexture(), block->Skins->skins[0].texture);
    block->Particles->Play("Die");
    EXPECT_TRUE(block->GetComponentInChildren<ParticleSystem>()->IsPlaying());
}

TEST_F(Prop, AFloatingIslandIsSolidAsFarOutAsItsRockShows) {
    // The rock is a cone that widens upwards: its rim is 2.2 out at 1.9 high and 2.85 out at 3.1. A body walking in
    // at the height of the rim stops with its centre outside it, and not far beyond; the square top reaches 3.7 out.
    Place("x_floatingisland");
    StepFrames(1);
    constexpr float bodyRadius = 0.35f;
    for (const auto& [feet, rim, farthest] : {std::tuple{0.3f, 2.2f, 3.05f}, {1.5f, 2.85f, 4.1f}}) {
        for (const float degrees : {0.f, 22.5f, 45.f, 67.5f, 100.f}) {
            const Vector3 in = Quaternion::Euler(0, degrees, 0) * Vector3::Left;
            // Six units from the axis, on the side opposite to the direction of travel, so the
            // cast heads straight for the middle.
            const Vector3 start = -in * 6;
            const auto hit =
                Physics::Cast(Physics::Volume::Capsule(start + Vector3{0, feet + bodyRadius, 0},
                                                       start + Vector3{0, feet + 1.7f - bodyRadius, 0}, bodyRadius),
                              in, 6, {LayerMask::All, Physics::Triggers::Ignore});
            ASSERT_TRUE(hit) << "feet at " << feet << ", from " << degrees << " degrees";
            // The distance of the body's centre from the axis when it touches. A hit after 3.5
            // gives 2.5, which lies within 2.1 and 3.05 for the lower height.
            const float stop = 6 - hit->distance;
            EXPECT_GE(stop, rim - 0.1f) << "feet at " << feet << ", from " << degrees << " degrees";
            EXPECT_LE(stop, farthest) << "feet at " << feet << ", from " << degrees << " degrees";
        }
    }
}

TEST_F(Prop, SkinsTakeTurnsAndLeaveOtherAssetsAlone) {
    const Ref<X_Asset> block = Place("x_block"), other = Place("x_block", {9, 0, 0});
    const auto textureOf = [](X_Asset* asset) { return asset->Anim->mainRenderer->GetMaterial()->MainTexture(); };
    block->Skins->ChooseNextSkin();
    // A number beyond the last skin must be ignored and leave skin 1 active.
    block->Skins->ApplySkin(99);
    EXPECT_EQ(block->Skins->GetActiveSkinIndex(), 1);
    EXPECT_NE(textureOf(block), textureOf(other));
    // The original look takes a turn of its own, so there is one more look than there are skins.
    // With three skins the steps from 1 go to 2, 3 and back to the original.
    for (std::size_t count = 0; count < block->Skins->skins.size(); ++count) {
        block->Skins->ChooseNextSkin();
    }
    EXPECT_EQ(textureOf(block), textureOf(other));
}

TEST_F(Prop, FadesWhileItHidesThePlayer) {
    X_Asset_Animation& tree = *Place("x_oak")->Anim;
    const auto alphaAfter = [&](bool hides, int frames) {
        tree.occludingPlayerAndMustBeTransparent = hides;
        // Runs frames + 1 times, so a call with 3 makes four updates.
        for (int frame = 0; frame <= frames; ++frame) {
            tree.UpdateOccluder();
            StepFrames();
        }
        return tree.mainRenderer->overrides.GetFloat("_Alpha", 1);
    };
    EXPECT_NEAR(alphaAfter(true, 3), 0.75f, 0.01f);
    // Continues from the alpha reached by the call before; 0.25 is as far as the fading goes.
    EXPECT_FLOAT_EQ(alphaAfter(true, 6), 0.25f);
    EXPECT_EQ(alphaAfter(false, 4), 1);
    // Once opaque again, the tree must stop asking for updates.
    EXPECT_FALSE(tree.NeedsOcclusionUpdate());
}

TEST_F(Prop, FindsRoomBesideItsNeighbours) {
    const Ref<X_Asset> block = Place("x_block"), crate = Place("x_crate", {20, 0, 0});
    // The distance between the centres at which the two just touch. The position asked for below
    // is 0.3 too close and must be pushed out to it.
    const float touching = block->Anatomy->GetExtents().x + crate->Anatomy->GetExtents().x;
    crate->X_SelectAndDrag->CalculateBounds();
    EXPECT_NEAR(crate->X_SelectAndDrag->PositionSolver({touching - 0.3f, 0, 0}).x, touching, 0.03f);

    const Vector3 free = crate->Transform->GetFreeSpawnpoint({}, true);
    // The block stands at the origin, where the search starts, so a free place must lie outside
    // its extent and still on the ground.
    EXPECT_GT(free.XZ().Length(), block->Anatomy->GetExtents().x);
    EXPECT_NEAR(free.y, 0, 0.01f);
}

TEST_F(Prop, FollowsTheHolderThatItIsDockedAt) {
    const Ref<X_Asset> holder = Place("x_table"), docked = Place("x_rock", {9, 0, 0});
    docked->Equipping->DockAtEquipmentHolder(holder->Anatomy);
    // Moved and doubled in size after the docking, so that the rock has to follow both changes.
    holder->transform->SetLocalPose({0, 0, 5}, {}, Vector3::One * 2);
    StepSeconds(1.1);
    EXPECT_EQ(docked->transform->Position(), holder->transform->Position());
    EXPECT_EQ(docked->transform->LocalScale(), Vector3::One * 2);
    Destroy(holder->sceneObject);
    StepFrames(3);
    // Following needs an action in each late update; it must end with the holder, or it would go
    // on with a target that no longer exists.
    EXPECT_EQ(TavrikRuntime::Counters().LateUpdateActions, 0);
}

TEST_F(Prop, TextBlockKeepsItsWordsAndHidesItsCubeInPlay) {
    const Ref<X_Asset> original = Place("x_text"), loaded = Place("x_text", {9, 0, 0});
    // The tag is left unclosed on purpose of the comparison below: the text must come back exactly
    // as it was typed.
    original->CustomizableText->SetText("<b>Go left", false);
    original->CustomizableText->SetHue(0.5f);
    SaveGameSceneAsset record;
    original->SaveCustomizableValues(record);
    loaded->LoadCustomizableValues(record);
    EXPECT_EQ(loaded->CustomizableText->GetText(), "<b>Go left");
    EXPECT_EQ(loaded->CustomizableText->Hue(), 0.5f);
    // An empty record must bring back the defaults and not leave the values of the earlier load in
    // place.
    loaded->LoadCustomizableValues({});
    EXPECT_EQ(loaded->CustomizableText->GetText(), "Enter Text...");
    EXPECT_EQ(loaded->CustomizableText->Saturation(), 1);

    SetPlaying(true);
    EXPECT_FALSE(loaded->Collider->IsEnabled());
}

}  // namespace
}  // namespace tavrik
