/*
 * Checks what the "Change Stat" and "Get Stat" flow nodes do to a car, a tank and an aircraft
 * placed in a game. A helper builds a small graph for the asset, runs it for one tick and hands
 * back what was read; the test then compares the controllers' custom values with those they
 * started from. Car and aircraft end one step up, the tank two.
 */
#include "assets/model/x_assets.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "engine/graphs/flow_nodes.h"
#include "tests/behaviours/graph_draft.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {
namespace {

constexpr std::string_view ReadStat = "18451d6320c14acb75510ffde89sc08e";
constexpr std::string_view ChangeStat = "f590c8ed2f46604295cc4f5f5debd211";

enum Stat { EngineMaxSpeed = 8, EnginePower = 9, BrakePower = 10 };

class VehicleStats : public GameJourney {
protected:
    /// Runs "Change Stat" `by` 5 twice on the asset, then "Get Stat" of the same stat; gives what it read.
    float RaiseTwiceAndRead(X_Asset& asset, Stat stat) {
        GraphDraft draft;
        const Guid read = draft.Variable("Read", {GraphValueType::Float, {}});
        const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
        for (int run = 0; run < 2; ++run) {
            draft.LinkSelf(
                draft.Add(ChangeStat, sequence, {{"Stat", stat}, {"Specific", true}, {"Action", 1}, {"Value", 5.f}}));
        }
        // Added to the sequence after both changes, so that it reads what they leave behind.
        const Guid get = draft.Add(ReadStat, sequence, {{"Stat", stat}});
        draft.LinkSelf(get, "Agent");
        draft.Link(get, "Float", read);
        GraphModule module;
        module.owner = asset.sceneObject;
        module.Build(draft.graph);
        // Self has to hold the asset's scene object before the root starts, since all three nodes
        // are linked to it.
        module.blackboard.Find(draft.Self())->value = ObjectValue{Ref<Object>(asset.sceneObject)};
        module.StartNode(module.Root());
        module.Tick(0.1f);
        EXPECT_EQ(module.FindNode(get)->Status(), NodeStatus::Success) << stat;
        return std::get<float>(module.blackboard.Find(read)->value);
    }
};

TEST_F(VehicleStats, ACarsDriveIsRaisedFromItsTemplateATanksFromItsSettingAndAPlanesFlightToo) {
    PutPlayer({-30, 0, 0});
    const int buggy = Put("x_buggy", {0, 0, 0}).id, tank = Put("x_tank", {10, 0, 0}).id,
              plane = Put("x_propplane", {-10, 0, 10}).id;
    Build();
    X_Drive_Car& car = *X_Assets::GetAssetById(buggy)->VehicleAsset->CarController;
    // Each `by` starts again from the template, so two of them leave it 5 above.
    EXPECT_EQ(RaiseTwiceAndRead(*X_Assets::GetAssetById(buggy), EngineMaxSpeed), car.MaxSpeed);
    // The read above gave the plain MaxSpeed, so the raise shows only in the custom field.
    EXPECT_EQ(car.CustomMaxSpeed, car.MaxSpeed + 5);
    RaiseTwiceAndRead(*X_Assets::GetAssetById(buggy), BrakePower);
    EXPECT_EQ(car.CustomBrakeTorque, car.BrakePower + 5);

    TankController& tracks = *X_Assets::GetAssetById(tank)->VehicleAsset->TankController;
    const float power = tracks.EngineTorque();
    // Unlike the car's, the tank's second raise builds on the first: power, power + 5, power + 10,
    // and the read sees it.
    EXPECT_EQ(RaiseTwiceAndRead(*X_Assets::GetAssetById(tank), EnginePower), power + 10);
    EXPECT_EQ(tracks.CustomAcceleration, power + 10);

    X_Asset& aircraft = *X_Assets::GetAssetById(plane);
    // Ends the test here if either pointer is null, as the lines below go through both.
    ASSERT_TRUE(aircraft.AircraftAsset && aircraft.AircraftAsset->Fly);
    const float speed = aircraft.AircraftAsset->Fly->MovementSpeed;
    RaiseTwiceAndRead(aircraft, EngineMaxSpeed);
    EXPECT_EQ(aircraft.AircraftAsset->Fly->CustomMovementSpeed, speed + 5);
}

}  // namespace
}  // namespace tavrik
