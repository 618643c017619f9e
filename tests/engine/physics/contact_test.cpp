/*
 * Steps small scenes and checks which collision and overlap events reach listener components, in
 * what order and with what data. A listener on a scene object turns its callbacks into short
 * entries such as "enter Zone"; a test changes the scene, runs fixed steps and takes the entries
 * noted since it last asked. The order of write, step and take therefore matters, because an event
 * is told during a step and not at the write that causes it. Several tests add a listener late or
 * change bodies in between, to pin down what the engine remembers of contacts that nobody heard.
 */
#include "engine/physics/contact_listeners.h"
#include "engine/tasks/clock.h"
#include "tests/engine/physics/physics_fixtures.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Entries read as a verb and the other object's name. An entry equal to the one just before it is
// dropped, so a contact that lasts fifty steps gives a single "on Floor", and expected lists show
// the order of changes and not the number of steps. Two contacts that take turns, as in "in Hub",
// "in Box", "in Hub", are noted in full.
class ContactDiary : public Component, public CollisionListener, public TriggerListener {
public:
    // Leaves the list empty, so the check for repeats starts afresh: a contact that still goes on
    // is noted once more after each call. An empty result thus means that nothing at all was told
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    // Overwritten whenever a collision begins, so it holds the latest one; the fall test reads it
    // after a single landing.
    Collision first;
    // Runs for collisions and overlaps alike, after the entry is noted, so a callback that throws
    // or destroys objects does not lose the entry. The default does nothing, which spares the
    // callers a check for an empty function.
    std::function<void(Collider&)> onBegin = [](Collider&) {};

private:
    void Note(const std::string& what, const Collider& other) {
        // The test for an empty list has to come first, since back() on an empty vector is
        // undefined.
        if (const std::string entry = what + other.sceneObject->name; entries.empty() || entries.back() != entry) {
            entries.push_back(entry);
        }
    }
    void OnCollisionBegan(const Collision& collision) override {
        first = collision;
        Note("hit ", *collision.other);
        onBegin(*collision.other);
    }
    void OnCollisionContinued(const Collision& collision) override { Note("on ", *collision.other); }
    void OnCollisionEnded(const Collision& collision) override { Note("off ", *collision.other); }
    void OnOverlapBegan(Collider& other) override {
        Note("enter ", other);
        onBegin(other);
    }
    void OnOverlapContinued(Collider& other) override { Note("in ", other); }
    void OnOverlapEnded(Collider& other) override { Note("leave ", other); }

    std::vector<std::string> entries;
};

// The collider named Ball sits on a child of the body, yet a diary on the body's object hears its
// contacts, while the other sides are told of the collider's own object and so note "Ball". The
// zone is a unit box around y = 3, from 2.5 to 3.5, which the ball crosses on its way from 5 to
// the floor at 0.
TEST(PhysicsContacts, BothSidesHearOfAFallThroughATriggerOntoTheFloor) {
    const auto floor = PutFloor()->AddComponent<ContactDiary>();
    const auto zone =
        Put("name='Zone' position='0 3 0'", "<BoxCollider trigger='true'/>")->AddComponent<ContactDiary>();
    const auto body = PutBody("position='0 5 0'", "<SphereCollider name='Ball'/>");
    const auto ball = body->sceneObject->AddComponent<ContactDiary>();
    StepSeconds(2);
    EXPECT_THAT(ball->Take(), ElementsAre("enter Zone", "in Zone", "leave Zone", "hit Floor", "on Floor"));
    EXPECT_THAT(zone->Take(), ElementsAre("enter Ball", "in Ball", "leave Ball"));
    EXPECT_THAT(floor->Take(), ElementsAre("hit Ball", "on Ball"));
    // The velocity is that of the other side as seen from the listener: the ball falls, so the
    // floor comes up towards it and y is positive.
    EXPECT_THAT(ball->first.relativeVelocity, IsWithin(0.5, Vector3{0, 11.9f, 0}));
    // The normal points from the other side to the one that is told, so the two sides of one
    // contact get opposite normals.
    EXPECT_EQ(ball->first.contacts.at(0).normal, Vector3::Up);
    EXPECT_EQ(floor->first.contacts.at(0).normal, Vector3::Down);
    EXPECT_EQ(floor->first.otherBody, body);

    // Once the ball rests, the collision is no longer told as going on, but it is still
    // remembered: moving the ball away ends it with "off Floor" in the next step.
    StepSeconds(1);
    EXPECT_THAT(ball->Take(), IsEmpty());
    body->transform->SetPosition({9, 9, 9});
    StepFixed();
    EXPECT_THAT(ball->Take(), ElementsAre("off Floor"));
}

/// Notes the body of each collision's other side; on hearing of the first, moves the other part under another body.
class BodyDiary : public Component, public CollisionListener {
public:
    // The colliders' transforms to choose from; the one whose collision is being told stays where
    // it is.
    std::vector<Ref<Transform>> parts;
    Ref<Transform> newParent;
    // One pair per call, repeats included, with the body as it was given at that moment.
    std::vector<std::pair<std::string, Ref<PhysicsBody>>> heard;

private:
    void OnCollisionBegan(const Collision& collision) override { Note(collision); }
    void OnCollisionContinued(const Collision& collision) override { Note(collision); }
    void Note(const Collision& collision) {
        heard.emplace_back(collision.other->sceneObject->name, collision.otherBody);
        // The entry is added first, so the count is 1 during the first call alone. Clearing the
        // list arms this again: the part heard first in a later step sends the other one under the
        // new parent, where it may already be.
        if (heard.size() == 1) {
            for (const Ref<Transform>& part : parts) {
                if (part != collision.other->transform) {
                    part->SetParent(newParent);
                }
            }
        }
    }
};

// The spheres have radius 0.25 and centres at 0.24, so both are 0.01 deep in the floor from the
// start and touch it in the first step. At x = -0.3 and 0.3 they keep a gap of 0.1 between them.
// The other body has no collider of its own, so whatever is heard of it comes from the part that
// moved.
TEST(PhysicsContacts, ACollisionNamesTheBodyThatItsOtherSideBelongsToWhenItIsTold) {
    const auto floor = PutFloor()->AddComponent<BodyDiary>();
    const auto ball = PutBody("name='Ball' position='0 0.24 0'",
                              "<Object name='A' position='-0.3 0 0'><SphereCollider radius='0.25'/></Object>"
                              "<Object name='B' position='0.3 0 0'><SphereCollider radius='0.25'/></Object>");
    const auto other = PutBody("name='Other' position='0 3 0'", "");
    floor->parts = {ball->transform->Child(0), ball->transform->Child(1)};
    floor->newParent = other->transform;
    StepFixed();
    // Both parts touched the floor in the same step; the one told of second had gone under the other body meanwhile.
    ASSERT_EQ(floor->heard.size(), 2u);
    // Which part is told first is left open, so the test takes the names from what was heard.
    const std::string moved = floor->heard[1].first;
    EXPECT_NE(floor->heard[0].first, moved);
    EXPECT_EQ(floor->heard[0].second, ball);
    EXPECT_EQ(floor->heard[1].second, other);
    floor->heard.clear();
    StepFixed();
    ASSERT_FALSE(floor->heard.empty());
    // With the hierarchy settled, a part's body has to follow from its name alone, whichever call
    // told of it.
    for (const auto& [name, body] : floor->heard) {
        EXPECT_EQ(body, name == moved ? other : ball) << name;
    }

    // A part of a disabled body belongs to none, and a static part beside a static floor is heard of no more.
    other->SetEnabled(false);
    floor->heard.clear();
    StepFixed();
    for (const auto& [name, body] : floor->heard) {
        EXPECT_NE(name, moved);
        EXPECT_EQ(body, ball) << name;
    }
}

/// Hears a collision begin and end, and would do nothing with one that goes on.
class DeafToContinuing : public ContactDiary {
    // The inherited handler still notes "on" when it is called, so a diary of this type shows
    // whether the engine called it in spite of this answer.
    bool HearsContinued() const override { return false; }
};

// The ball's centre is at 0.49 with radius 0.5, so it touches the floor at once. Of the three
// steps the later two go untold, because no listener on the floor wants them.
TEST(PhysicsContacts, ACollisionThatGoesOnIsToldWhereOneOfItsObjectsListenersHearsIt) {
    const auto floor = PutFloor();
    const auto deaf = floor->AddComponent<DeafToContinuing>();
    const auto ball = PutBody("name='Ball' position='0 0.49 0'", "<SphereCollider/>");
    StepFixed(3);
    EXPECT_THAT(deaf->Take(), ElementsAre("hit Ball"));

    // The answers count for the object as a whole: as soon as one listener wants to hear of a
    // collision that goes on, its neighbour on the same object is told too.
    const auto hearing = floor->AddComponent<ContactDiary>();
    StepFixed(2);
    EXPECT_THAT(deaf->Take(), ElementsAre("on Ball"));
    EXPECT_THAT(hearing->Take(), ElementsAre("on Ball"));
    // Removed before the ball moves, so the end reaches a listener that refuses continuing
    // collisions and has nobody beside it who accepts them.
    DestroyNow(hearing);
    ball->transform->SetPosition({9, 9, 9});
    StepFixed();
    EXPECT_THAT(deaf->Take(), ElementsAre("off Ball"));
}

// The static box overlaps the zone as well but is missing from the entries, since neither of the
// two has a body.
TEST(PhysicsContacts, AnOverlapOutlastsABlinkButNotADisabledCollider) {
    const auto zone = Put("", "<SphereCollider trigger='true'/>")->AddComponent<ContactDiary>();
    Put("name='Static'", "<BoxCollider/>");
    const auto box = Put("name='Box'", "<PhysicsBody kinematic='true'/><BoxCollider/>")->GetComponent<Collider>();
    StepFixed(2);
    EXPECT_THAT(zone->Take(), ElementsAre("enter Box", "in Box"));

    // The query between the two writes sees the box gone, finding just the zone and the static
    // box. The overlap still goes on afterwards, because no step ran while the box was disabled.
    box->SetEnabled(false);
    EXPECT_EQ(Physics::Overlap(Physics::Volume::Sphere({}, 1)).size(), 2u);
    box->SetEnabled(true);
    StepFixed();
    EXPECT_THAT(zone->Take(), ElementsAre("in Box"));

    // Here steps run while the box is inactive, so the overlap ends and begins anew. Destroying
    // the box afterwards adds no "leave Box": the list ends with "enter Box" although two more
    // steps have run.
    box->sceneObject->SetActive(false);
    StepFixed(2);
    box->sceneObject->SetActive(true);
    StepFixed();
    DestroyNow(box->sceneObject);
    StepFixed(2);
    EXPECT_THAT(zone->Take(), ElementsAre("leave Box", "enter Box"));
}

// The newcomer is told "in" and not "enter", because the overlap is older than the listener.
TEST(PhysicsContacts, AListenerAddedDuringAnOverlapHearsTheNextStep) {
    const auto zone = Put("", "<SphereCollider trigger='true'/>")->AddComponent<ContactDiary>();
    Put("name='Box'", "<PhysicsBody kinematic='true'/><BoxCollider/>");
    StepFixed(2);
    EXPECT_THAT(zone->Take(), ElementsAre("enter Box", "in Box"));

    const auto late = zone->sceneObject->AddComponent<ContactDiary>();
    StepFixed();
    EXPECT_THAT(late->Take(), ElementsAre("in Box"));
    // Destroys the first diary alone; the trigger on the same object stays, so the second one goes
    // on hearing.
    DestroyNow(zone);
    StepFixed();
    EXPECT_THAT(late->Take(), ElementsAre("in Box"));
}

TEST(PhysicsContacts, AnOverlapThatNobodyHeardReachesAListenerThatComesAndTheBodyThatItJoins) {
    Put("name='Zone'", "<SphereCollider trigger='true' radius='3'/>");
    const auto box = Put("name='Box'", "<PhysicsBody kinematic='true'/><BoxCollider/>");
    const auto holder = Put("name='Holder'", "<Object name='Part' position='1 0 0'><BoxCollider/></Object>");
    const auto held = holder->AddComponent<ContactDiary>();
    StepFixed(3);
    EXPECT_THAT(held->Take(), IsEmpty()) << "the part has no body, so it hears for itself";

    // The overlap began while the box had no listener, and it is still told as one that goes on.
    const auto late = box->AddComponent<ContactDiary>();
    StepFixed();
    EXPECT_THAT(late->Take(), ElementsAre("in Zone"));
    // The part now belongs to the holder's body, so what it overlaps is told to the diary there,
    // as a beginning.
    holder->AddComponent<PhysicsBody>()->SetKinematic(true);
    StepFixed();
    EXPECT_THAT(held->Take(), ElementsAre("enter Zone"));
}

// Both boxes have half a unit to each side, so at x = 1.1 there is a gap of 0.1 between them and
// at 0 they overlap fully.
TEST(PhysicsContacts, AListenerThatComesHearsWhereAnUnheardOverlapWentMeanwhile) {
    const auto zone = Put("name='Zone'", "<BoxCollider trigger='true'/>");
    const auto box = Put("name='Box'", "<PhysicsBody kinematic='true'/><BoxCollider/>");
    StepFixed(2);
    // Out of the zone, but near enough to stay paired with it.
    box->transform->SetPosition({1.1f, 0, 0});
    StepFixed(2);

    // The box left while nobody listened, so the newcomer gets neither "in" nor a late "leave";
    // coming back then counts as a new overlap.
    const auto late = zone->AddComponent<ContactDiary>();
    StepFixed();
    EXPECT_THAT(late->Take(), IsEmpty());
    box->transform->SetPosition({});
    StepFixed(2);
    EXPECT_THAT(late->Take(), ElementsAre("enter Box", "in Box"));

    DestroyNow(late);
    box->transform->SetPosition({1.1f, 0, 0});
    StepFixed(2);
    // The same from the other side, with a further move in the gap before the step, so that the
    // pair is looked at again when its listener is new.
    box->AddComponent<ContactDiary>();
    box->transform->SetPosition({1.2f, 0, 0});
    StepFixed();
    EXPECT_THAT(box->GetComponent<ContactDiary>()->Take(), IsEmpty());
}

TEST(PhysicsContacts, AColliderThatJoinsAListeningBodyHearsNothingOfAnOverlapThatItLeftUnheard) {
    Put("name='Zone'", "<BoxCollider trigger='true'/>");
    const auto holder = Put("name='Holder' position='5 0 0'", "<PhysicsBody kinematic='true'/>");
    const auto diary = holder->AddComponent<ContactDiary>();
    const auto mover = Put(
        "name='Mover'", "<PhysicsBody kinematic='true'/><Object name='Box'><BoxCollider size='0.4 0.4 0.4'/></Object>");
    StepFixed(2);
    // Out of the zone but still paired with it, in steps that nobody hears.
    for (const float x : {0.5f, 0.7f, 0.73f}) {
        // The half sizes are 0.5 and 0.2, so the border is at x = 0.7: 0.5 is inside, 0.7 is on
        // the border and 0.73 leaves a gap of 0.03.
        mover->transform->SetPosition({x, 0, 0});
        StepFixed();
    }
    const Ref<Transform> box = mover->transform->Child(0);
    box->SetParent(holder->transform);
    StepFixed(2);
    EXPECT_THAT(diary->Take(), IsEmpty());
    // Back at the middle of the zone, now as part of the holder, the box starts an overlap that
    // the diary hears from its beginning.
    box->SetPosition({});
    StepFixed(2);
    EXPECT_THAT(diary->Take(), ElementsAre("enter Zone", "in Zone"));
}

TEST(PhysicsContacts, AListenerThatComesHearsWhereATriggerTurnedInPlaceMeanwhile) {
    struct Case {
        const char* when;
        int stepsBefore;                 ///< After the turns, before the listener comes.
        std::optional<float> turnAfter;  ///< As it comes.
        // Empty where the bar ends up clear of the box, and a new overlap where it ends up turned
        // back into it.
        std::vector<std::string> heard;
        /// Turned so before it comes, after a step, and seen by a query.
        std::optional<float> turnSeen = {};
        /// Turned so just before it comes, and then other bodies, with nothing between that looks.
        std::optional<float> turnUnseen = {};
    };
    // Each case starts from a bar turned by 90 degrees, clear of the box. A turn to 91 keeps it
    // clear and one to 0 puts it back in. The turns are optional values because 0 is a real angle
    // here and must differ from no turn.
    const Case cases[] = {
        {"once the bar rests", 3, {}, {}},
        {"as the bar turns on", 0, 91, {}},
        {"as the bar turns back", 1, 0, {"enter Box", "in Box"}},
        {"after a turn that a query saw", 0, {}, {}, 91},
        {"after a turn back that a query saw", 0, {}, {"enter Box", "in Box"}, 0},
        {"after a turn back that nothing saw", 0, {}, {"enter Box", "in Box"}, {}, 0},
    };
    // Far from the bars, which stand at z = 10 to 60; they serve just to be written to after the
    // bar.
    std::vector<Ref<SceneObject>> others;
    for (int index = 0; index < 4; ++index) {
        others.push_back(Put("position='" + std::to_string(index * 5) + " 0 -50'",
                             "<PhysicsBody kinematic='true'/><BoxCollider size='2 0.2 0.2'/>"));
    }
    float z = 0;
    for (const Case& when : cases) {
        SCOPED_TRACE(when.when);
        // A bar that reaches into the box, and clears it turned a quarter about the upright.
        const std::string at = "0 0 " + std::to_string(z += 10);
        const auto bar = Put("name='Bar' position='" + at + "'",
                             "<PhysicsBody kinematic='true'/><BoxCollider trigger='true' size='4 0.2 0.2'/>");
        Put("name='Box' position='" + at + "'", "<BoxCollider size='0.4 0.4 0.4' center='1.8 0 0'/>");
        StepFixed(2);
        // Half a step after the last, whatever came before, so that each second frame ends in a step.
        if (Clock::FixedStepFraction() < 0.25f) {
            FrameLoop::Step(0.01);
        }
        // In frames shorter than a step, so that some turns wait for one; nobody hears the bar leave the box.
        for (const float degrees : {2, 4, 6, 8, 90}) {
            // The box begins at x = 1.6, where a bar turned by 8 degrees is about 0.22 aside; half
            // the box and half the bar make 0.3, so they still overlap. The turn to 90 is what
            // parts them. Starting half a step in, the first, third and fifth frames complete a
            // step, so the turns to 4 and 8 wait for the next one.
            bar->transform->SetRotation(Quaternion::Euler({0, degrees, 0}));
            FrameLoop::Step(0.01);
        }
        StepFixed(when.stepsBefore);
        if (when.turnSeen) {
            bar->transform->SetRotation(Quaternion::Euler({0, *when.turnSeen, 0}));
            // The ray is 1 long and far from everything; its result is dropped, as the query is
            // there to make physics look at the turn.
            Physics::Raycast({{0, 10, -100}, Vector3::Up}, 1);
        }
        if (when.turnUnseen) {
            bar->transform->SetRotation(Quaternion::Euler({0, *when.turnUnseen, 0}));
            for (const Ref<SceneObject>& other : others) {
                // In the one case that gets here z is 60, so the others really turn and the bar's
                // write is not the last before the step.
                other->transform->SetRotation(Quaternion::Euler({0, z, 0}));
            }
        }

        const auto late = bar->AddComponent<ContactDiary>();
        if (when.turnAfter) {
            bar->transform->SetRotation(Quaternion::Euler({0, *when.turnAfter, 0}));
        }
        // Two steps, so that a new overlap shows both its beginning and its going on.
        StepFixed(2);
        EXPECT_EQ(late->Take(), when.heard);
    }
}

TEST(PhysicsContacts, AHeardTriggerTurnedInPlaceHearsWhatItsTurnsReachAsOneWhoseEveryTurnIsTestedDoes) {
    // Two bars on kinematic bodies, whose turns about the upright pass over a box near one end of them; the second
    // always lies in a hub at its middle as well, so that each of its turns is put in place and tested.
    const std::string bar = "<PhysicsBody kinematic='true'/><BoxCollider trigger='true' size='4 0.2 0.2'/>";
    const std::string box = "<BoxCollider size='0.4 0.4 0.4' center='1.2 0 1.2'/>";
    const auto turned = Put("name='Bar'", bar);
    const auto twin = Put("name='Twin' position='50 0 0'", bar);
    Put("name='Box'", box);
    Put("name='Box' position='50 0 0'", box);
    Put("name='Hub' position='50 0 0'", "<BoxCollider size='0.4 0.4 0.4'/>");
    const auto heard = turned->AddComponent<ContactDiary>();
    const auto twinHeard = twin->AddComponent<ContactDiary>();
    StepFixed(2);
    // Drops the twin's entries about the hub, which the other bar has no counterpart for. Both
    // boxes carry the same name, so the remaining lists can be compared as they are.
    const auto ofTheBox = [](std::vector<std::string> entries) {
        std::erase_if(entries, [](const std::string& entry) { return !entry.ends_with(" Box"); });
        return entries;
    };
    int entered = 0;
    // Multiples of 5 are exact in a float, so the loop makes 144 turns and ends at 720, two full
    // rounds.
    for (float degrees = 5; degrees <= 720; degrees += 5) {
        turned->transform->SetRotation(Quaternion::Euler({0, degrees, 0}));
        twin->transform->SetRotation(Quaternion::Euler({0, degrees, 0}));
        StepFixed();
        const std::vector<std::string> entries = heard->Take();
        // Compared after each turn, so a difference is reported with the angle at which it first
        // appears.
        ASSERT_EQ(entries, ofTheBox(twinHeard->Take())) << degrees;
        entered += static_cast<int>(std::ranges::count(entries, std::string("enter Box")));
    }
    // Both ends of the bar pass over the box once a round.
    EXPECT_EQ(entered, 4);
}

// The boxes stand side by side on the floor, inside the zone. The zone's first two calls destroy a
// box each and the third destroys the zone itself, so the count stays at 3 although four boxes are
// left. The floor's first collision then removes those and throws.
TEST(PhysicsContacts, ListenersMayDestroyAnythingAndFail) {
    const auto floor = PutFloor()->AddComponent<ContactDiary>();
    const auto zone = Put("", "<BoxCollider trigger='true' size='50'/>")->AddComponent<ContactDiary>();
    for (int index = 0; index < 6; ++index) {
        PutBody("position='" + std::to_string(index) + " 0.5 0'", "<BoxCollider/>");
    }
    int calls = 0;
    zone->onBegin = [&](Collider& other) { DestroyNow(++calls == 3 ? zone->sceneObject : other.sceneObject); };
    floor->onBegin = [&](Collider&) {
        for (const auto& body : FindComponents<PhysicsBody>()) {
            DestroyNow(body->sceneObject);
        }
        throw std::runtime_error("broken");
    };
    ExpectedFailures failures;
    StepFixed(3);
    EXPECT_EQ(calls, 3);
    // One failure, as the floor hears of a single collision: the boxes that could have caused
    // another are gone by then. The exception is recorded and the steps go on.
    EXPECT_EQ(failures.messages.size(), 1u);
    // The floor is what remains; the zone would be found as well if it were still there.
    EXPECT_EQ(Physics::Overlap(Physics::Volume::Sphere({}, 50)).size(), 1u);
}

}  // namespace
}  // namespace tavrik
