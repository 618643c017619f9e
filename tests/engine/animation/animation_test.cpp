/*
 * Runs the animation players over a small puppet and checks poses, events and task results frame
 * by frame. Two XML files held in memory supply the clips and a two-layer controller; Puppet
 * builds a hierarchy around the player a test names and reads the outcome from its transforms and
 * strike count. The expected numbers rest on StepFrames advancing a sixtieth of a second: 40
 * frames bring a one-second swing of 90 degrees to 60. Tracks, tweens and the arm constraint are
 * tested without the puppet.
 */
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/constraints.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

// The clips' events name Strike, and Describe publishes the method under the same word, so both
// have to change together. The counter sits on the puppet's root and the player below it, so a
// strike also has to travel up the hierarchy.
struct StrikeCounter : Component {
    static void Describe(Fields<StrikeCounter>& fields) { fields.Method("Strike", &StrikeCounter::Strike); }
    void Strike() { ++strikes; }
    int strikes = 0;
};
TAVRIK_REGISTER(StrikeCounter);

// Numbers in keys are a time followed by the value: "0 4 0 0" puts Leg at x = 4 at time 0. Slash
// gives no length; the tests count on one second, the time of its last key.
const std::map<std::string, std::string> puppetFiles{{"moves.xml", R"(
    <Clips>
      <Clip name="idle" loop="true" length="1"><Track target="Leg" property="position" keys="0 0"/></Clip>
      <Clip name="run" loop="true" length="1">
        <Track target="Leg" property="position" keys="0 4 0 0"/>
        <Event time="0" name="Strike"/>
      </Clip>
      <Clip name="slash">
        <Track target="Arm" property="rotation" keys="0 0 0 0, 1 0 90 0"/>
        <Track target="Leg" property="position" keys="0 9"/>
        <Event time="0.5" name="Strike"/>
      </Clip>
    </Clips>)"},
                                                     {"machine.xml", R"(
    <AnimatorController clips="moves">
      <parameters><Parameter name="Forward"/><Parameter name="attack" kind="trigger"/></parameters>
      <layers>
        <Layer><states><State name="Move">
          <motion blendX="Forward"><motions><Motion clip="idle" at="0"/><Motion clip="run" at="2"/></motions></motion>
        </State></states></Layer>
        <Layer name="Arms" mask="Arm">
          <states><State name="Rest"/><State name="Attack" clip="slash"/></states>
          <transitions>
            <Transition to="Attack" when="attack, Forward below 1"/>
            <Transition from="Attack" to="Rest" exitTime="1"/>
          </transitions>
        </Layer>
      </layers>
    </AnimatorController>)"}};

struct Puppet {
    explicit Puppet(const std::string& player)
        : root(InstantiateXml("<StrikeCounter><Object name='Model'>" + player +
                                  "<Object name='Arm'/><Object name='Leg'/></Object></StrikeCounter>",
                              puppetFiles)) {}

    float ArmAngle() const { return root->transform->FindDescendant("Arm")->LocalEulerAngles().y; }
    float LegX() const { return root->transform->FindDescendant("Leg")->LocalPosition().x; }
    int Strikes() const { return root->GetComponent<StrikeCounter>()->strikes; }

    Ref<SceneObject> root;
};

}  // namespace

TEST(Animator, AMaskedAttackPlaysOverTheBlendStrikesOnceAndReturns) {
    const Puppet puppet("<Animator controller='machine'/>");
    const auto animator = puppet.root->GetComponentInChildren<Animator>();
    animator->SetFloat("Forward", 0.5f);
    animator->SetTrigger("attack");
    StepFrames();
    EXPECT_TRUE(animator->IsInTransition(1));
    // Taking the transition uses the trigger up.
    EXPECT_FALSE(animator->GetBool("attack"));

    StepFrames(39);
    EXPECT_EQ(animator->CurrentState(1).name, "Attack");
    EXPECT_NEAR(puppet.ArmAngle(), 60, 0.1);
    // Forward 0.5 lies a quarter of the way from idle at 0 to run at 2, so the leg stands at a
    // quarter of 4. The slash wants it at 9, which the mask keeps out.
    EXPECT_FLOAT_EQ(puppet.LegX(), 1);
    // Moved below the mask, and out again: the mask follows the hierarchy as it is.
    const Ref<Transform> leg = puppet.root->transform->FindDescendant("Leg");
    const Ref<Transform> model = leg->Parent();
    leg->SetParent(puppet.root->transform->FindDescendant("Arm"));
    StepFrames();
    EXPECT_FLOAT_EQ(puppet.LegX(), 9) << "the attack's own leg, below the mask";
    leg->SetParent(model);
    StepFrames();
    EXPECT_FLOAT_EQ(puppet.LegX(), 1);

    // With 0.7 s gone, another second passes the exit at 1 s. Rest has no clip, so the arm returns
    // to its own angle.
    StepSeconds(1);
    EXPECT_EQ(animator->CurrentState(1).name, "Rest");
    EXPECT_EQ(puppet.ArmAngle(), 0);
    // The one strike is the slash's at 0.5 s. Run has a strike at time 0 too, but at a quarter of
    // the blend it must stay silent.
    EXPECT_EQ(puppet.Strikes(), 1);

    animator->SetFloat("Forward", 2);
    StepFrames();
    EXPECT_FLOAT_EQ(puppet.LegX(), 4) << "the blend follows its parameter";
}

TEST(Animator, ATriggerWaitsForItsOtherConditionsAndRebindingForgetsIt) {
    const Puppet puppet("<Animator controller='machine'/>");
    const auto animator = puppet.root->GetComponentInChildren<Animator>();
    animator->SetFloat("Forward", 5);
    animator->SetTrigger("attack");
    // Forward 5 fails "below 1", so the trigger stays set. It also lies beyond the last motion at
    // 2, which leaves run alone in the blend: x = 4, with strikes at 0, 1 and 2 s.
    StepSeconds(2.5);
    EXPECT_TRUE(animator->GetBool("attack"));
    EXPECT_FLOAT_EQ(puppet.LegX(), 4);
    EXPECT_EQ(puppet.Strikes(), 3);

    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("attack"));
    EXPECT_EQ(puppet.LegX(), 0);
    EXPECT_FALSE(animator->Play("Dance"));
}

TEST(AnimationTrack, ASampleFromTheKeysOfTheLastOneGivesWhatASearchOfAllGives) {
    const AnimationTrack track{.property = "position",
                               .times = {0, 0.5f, 1, 1.5f, 2},
                               .values = {Vector4{0}, Vector4{1}, Vector4{4}, Vector4{5}, Vector4{9}}};
    // Carries the index of the first key later than the sampled time from one call to the next.
    // Time 1 lies on the third key and leaves 3; time 3 leaves 5, one past the last key.
    std::uint32_t next = 0;
    // Onwards, across a key, past the end, back to the start, on a key, and out of order.
    for (const float time : {0.f, 0.2f, 0.6f, 0.9f, 1.7f, 3.f, 2.f, 0.1f, -1.f, 1.f, 0.5f, 1.25f, 0.75f}) {
        const Vector4 expected = track.Sample(time);
        EXPECT_EQ(track.Sample(time, false, next), expected) << time;
        EXPECT_EQ(next, std::ranges::upper_bound(track.times, time) - track.times.begin()) << time;
    }
    // A stale index beyond the five keys must not spoil the result: 1.25 is halfway between 4 and
    // 5.
    next = 99;
    EXPECT_EQ(track.Sample(1.25f, false, next), (Vector4{4.5f}));
}

TEST(ClipPlayer, PlaysInPauseOnRealTimeAndKeepsItsLastPose) {
    const Puppet puppet("<ClipPlayer clips='moves' timeBase='real' speed='2'/>");
    const auto player = puppet.root->GetComponentInChildren<ClipPlayer>();
    // Game time stands still, so the clip can move on real time alone. At speed 2 the one-second
    // slash needs 0.5 s, inside the 0.6 given to Await.
    Clock::SetTimeScale(0);
    Await(player->PlayToEnd("slash"), 0.6);
    StepFrames(5);
    EXPECT_NEAR(puppet.ArmAngle(), 90, 0.01);
    EXPECT_EQ(puppet.Strikes(), 1);

    // Run has no track for Arm, so starting it must drop the slash's 90 degrees before the next
    // frame. It loops and would not end by itself; switching the hierarchy off completes the task.
    const Task<> interrupted = player->PlayToEnd("run");
    EXPECT_EQ(puppet.ArmAngle(), 0);
    puppet.root->SetActive(false);
    Await(interrupted, 0.1);
}

TEST(Tween, EndsExactlyOnTimeOrWithItsOwner) {
    const auto owner = SceneObject::Create("owner");
    float progress = -1;
    const Task<> tween = Tween(owner, {.seconds = 0.5f, .ease = Ease::InQuad}, [&](float t) { progress = t; });
    // 15 frames are half of the 0.5 s, and InQuad squares that fraction: 0.5 * 0.5 = 0.25.
    StepFrames(15);
    EXPECT_NEAR(progress, 0.25, 1e-4);
    StepFrames(15);
    EXPECT_TRUE(tween.Succeeded() && progress == 1);

    // The callback uses owner, so it must not run once owner is destroyed. A ping-pong tween has
    // no end of its own and finishes as cancelled.
    const Task<> endless = Tween(owner, {.repeat = TweenRepeat::PingPong}, [&](float) { owner->SetActive(true); });
    DestroyNow(owner);
    StepFrames();
    EXPECT_TRUE(endless.WasCancelled());
}

TEST(TwoBoneIk, ReachesWhatItCanAndPointsAtWhatItCannot) {
    // Both bones are 1 long. With the grip 1 away they form an equilateral triangle, so the elbow
    // rises sin 60° = 0.866 towards the hint. The follow constraint has to act before the IK, or
    // the hand would miss the grip after a single frame.
    const auto rig = InstantiateXml(R"(
        <ConstraintRig>
          <Object name="Upper"><Object name="Lower" position="1 0 0"><Object name="Hand" position="1 0 0"/></Object></Object>
          <Object name="Grip" position="0 0 1"/>
          <Object name="Hint" position="0 5 0"/>
          <FollowConstraint name="Target" source="#Grip"><TwoBoneIk tip="#Hand" target="." hint="#Hint"/></FollowConstraint>
        </ConstraintRig>)");
    const auto at = [&](const char* name) { return rig->transform->FindDescendant(name); };
    StepFrames();
    EXPECT_LT(Distance(at("Hand")->Position(), Vector3::Forward), 1e-3);
    EXPECT_NEAR(at("Lower")->Position().y, 0.866, 1e-3);

    // 9 is beyond the two bones' reach of 2, so the arm stretches straight towards the grip.
    at("Grip")->SetPosition({-9, 0, 0});
    StepFrames();
    EXPECT_LT(Distance(at("Hand")->Position(), {-2, 0, 0}), 1e-2);
}

}  // namespace tavrik
