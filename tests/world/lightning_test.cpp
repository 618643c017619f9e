/*
 * Checks the approximate square roots and the life of a lightning source's bolts. Each target has
 * a bolt that runs from the target before it, or from the source for the first. A strike takes the
 * bolts' segments out of a shared pool of fixed size, and they return there when a bolt empties or
 * fades. The tests therefore count segments both in the bolts and in the pool.
 */
#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/templates/instantiate.h"
#include "tests/support/test_world.h"
#include "world/effects/lightning/lightning.h"

namespace tavrik {
namespace {

TEST(Lightning, TheFastRootsAreRoughInTheirOwnWays) {
    EXPECT_EQ(Calculator::Math::Sqrt(4), 2);
    EXPECT_EQ(Calculator::Math::Sqrt(2), 1.5f);
    // The value fits halving the exponent and the fraction: 100 is 64 * 1.5625, and 8 * 1.28125 is
    // 10.25. For 2 the same gives 1.5.
    EXPECT_EQ(Calculator::Math::Sqrt(100), 10.25f);
    EXPECT_EQ(Calculator::Math::Sqrt(0), 0);
    // These come out less than 0.2 percent low. The tolerance is narrow enough that an exact root
    // would fail.
    EXPECT_NEAR(Calculator::Math::Sqrt2(4), 1.9966f, 1e-3f);
    EXPECT_NEAR(Calculator::Math::Sqrt2(100), 9.9845f, 1e-3f);
    EXPECT_EQ(Calculator::Math::Sqrt2(0), 0);
}

TEST(Lightning, AChainOfTargetsGetsItsSegmentsAndAMissingTargetEmptiesItsBolt) {
    // Without flickering the segment ends lie exactly on the line, so they can be compared with
    // the targets' positions.
    const auto source = InstantiateXml(R"(<Object>
        <Object name="Arc" template="X-LightningBolt/LightningSource">
          <LightningSource targets="#A, #B, #C" segmentSize="2" flickeringStrength="0" soundOn="false"/>
        </Object>
        <Object name="A" position="5 0 0"/><Object name="B" position="5 7.4 0"/><Object name="C" position="5 7.4 3"/>
        </Object>)");
    const Ref<LightningSource> lightning = source->transform->Find("Arc")->GetComponent<LightningSource>();
    ASSERT_EQ(lightning->allBolts.size(), 3);
    EXPECT_EQ(lightning->allSegmentsInPool.size(), LightningSource::numberOfSegmentsInPool);
    lightning->StrikeAction();
    // 2.5 segments round to 2, 3.7 to 4, and a short one still has 2.
    EXPECT_EQ(lightning->allBolts[0]->allSegmentsInBolt.size(), 2);
    EXPECT_EQ(lightning->allBolts[1]->allSegmentsInBolt.size(), 4);
    EXPECT_EQ(lightning->allBolts[2]->allSegmentsInBolt.size(), 2);
    EXPECT_EQ(lightning->allBolts[1]->allSegmentsInBolt.front()->chainPositioner, (Vector3{5, 0, 0}));
    EXPECT_EQ(lightning->allBolts[2]->allSegmentsInBolt.back()->endingPoint, (Vector3{5, 7.4f, 3}));
    // The chain's last segment narrows to half at its end.
    EXPECT_FLOAT_EQ(lightning->allBolts[2]->allSegmentsInBolt.back()->endScale, 0.5f);

    Destroy(source->transform->Find("B")->sceneObject);
    // Lets the destruction of B take effect before the next strike.
    StepSeconds(0.02);
    lightning->StrikeAction();
    EXPECT_TRUE(lightning->allBolts[1]->allSegmentsInBolt.empty());
    // With B gone the last bolt starts from A instead. The distance is the root of 7.4² + 3²,
    // about 7.99, which in segments of 2 gives 4.
    EXPECT_EQ(lightning->allBolts[2]->allSegmentsInBolt.front()->chainPositioner, (Vector3{5, 0, 0}));
    EXPECT_EQ(lightning->allBolts[2]->allSegmentsInBolt.size(), 4);
    // The two live bolts hold 2 and 4 segments; with the pool they must add up to the whole, so
    // that repeated strikes lose none.
    EXPECT_EQ(lightning->allSegmentsInPool.size() + 2 + 4, LightningSource::numberOfSegmentsInPool);
}

TEST(Lightning, AStrikeOnceFadesBackIntoThePoolAndPresetsKeepTheCustomLook) {
    const auto source = InstantiateXml(R"(<Object>
        <Object name="Arc" template="X-LightningBolt/LightningSource">
          <LightningSource targets="#A" segmentSize="1" color="#FF0000" soundOn="false" framerate="30"/>
        </Object>
        <Object name="A" position="4 0 0"/>
        </Object>)");
    const Ref<LightningSource> lightning = source->transform->Find("Arc")->GetComponent<LightningSource>();
    lightning->StrikeOnce();
    StepSeconds(0.05);
    EXPECT_EQ(lightning->allBolts[0]->allSegmentsInBolt.size(), 4);
    // Long enough for the single strike to fade. All segments must then be back in the pool.
    StepSeconds(0.6);
    EXPECT_FALSE(lightning->IsStriking());
    EXPECT_TRUE(lightning->allBolts[0]->allSegmentsInBolt.empty());
    EXPECT_EQ(lightning->allSegmentsInPool.size(), LightningSource::numberOfSegmentsInPool);

    // A preset is taken up while the world steps and not on assignment, hence the step after each
    // change.
    lightning->presets = LightningSource::Presets::cartoonFeralBolt;
    StepSeconds(0.1);
    EXPECT_TRUE(lightning->darkStyle);
    EXPECT_FLOAT_EQ(lightning->branchAmount, 50);
    lightning->presets = LightningSource::Presets::realisticLightning;
    StepSeconds(0.1);
    EXPECT_TRUE(lightning->thinStyle);
    // Going back to CUSTOM must bring back the values from the template, a red colour and segments
    // of 1, although two presets have replaced the look since.
    lightning->presets = LightningSource::Presets::CUSTOM;
    StepSeconds(0.1);
    EXPECT_EQ(lightning->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(lightning->thinStyle);
    EXPECT_FLOAT_EQ(lightning->segmentSize, 1);
}

}  // namespace
}  // namespace tavrik
