/*
 * Installs a stub game state and an offline network, then loads the ground, so that props can be
 * created and asked to react without a full app. Place creates a prop and tells it the current
 * substate. SetPlaying flips one flag and passes the change to the props placed so far. Both read
 * the substate from the same Phase object.
 */
#pragma once

#include "app/facades/tavrik_app_game_world.h"
#include "app/facades/tavrik_app_object_registry.h"
#include "assets/model/x_asset.h"
#include "core/facades/tavrik_network.h"
#include "engine/templates/instantiate.h"
#include "tests/core/running_game.h"
#include "tests/support/test_world.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"

namespace tavrik {

/// The real ground and the library's real props, in a scene that a test switches between building and play.
class Workshop : public testing::Test {
protected:
    // Play shows only in SubState: IsPlayMode stays false and IsEditorMode stays true whatever
    // isRunning says.
    struct Phase : RunningGame {
        bool IsPlayMode() override { return false; }
        bool IsEditorMode() override { return true; }
        GuiSubstate SubState() override { return isRunning ? GuiSubstate::EditorPlay : GuiSubstate::EditorActive; }
    };

    struct NoRoom : TavrikNetwork::IImplementation {
        double Time() override { return 0; }
        bool OfflineMode() override { return true; }
        void SetOfflineMode(bool) override {}
        bool IsMasterClient() override { return false; }
        bool IsClientInitialized() override { return false; }
        void InstantiateNetworkObject(X_Asset*, int, Vector3, int, bool) override {}
        void RaiseEndGame(GameEndTypes, Faction) override {}
    };

    Workshop() {
        TavrikNetwork::Initialize(std::make_unique<NoRoom>());
        auto installed = std::make_unique<Phase>();
        // The pointer is taken before the move, which leaves installed null. From then on the game
        // state owns the object and phase merely borrows it.
        phase = installed.get();
        phase->isRunning = false;
        TavrikGameState::Initialize(std::move(installed));
        TavrikGameWorld::Initialize(std::make_unique<TavrikAppGameWorld>());
        InstallTavrikAppObjectRegistry();
        Instantiate("world/ground");
        Ground::Draw->GenerateGroundMesh();
    }

    Ref<X_Asset> Place(const std::string& slug, Vector3 position = {}) {
        const Ref<X_Asset> asset = assets.emplace_back(Instantiate("library/" + slug)->GetComponent<X_Asset>());
        asset->transform->SetPosition(position);
        asset->OnSubstateChange(phase->SubState());
        return asset;
    }

    void SetPlaying(bool playing) {
        phase->isRunning = playing;
        for (X_Asset* asset : assets) {
            // Restoring comes first in both directions, so a prop handles the new substate after
            // its snapshot is back.
            asset->OnRestoreSnapshot();
            asset->OnSubstateChange(phase->SubState());
        }
    }

private:
    Phase* phase;
    std::vector<Ref<X_Asset>> assets;
};

}  // namespace tavrik
