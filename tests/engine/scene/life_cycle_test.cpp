/*
 * Drives the scene engine through its public calls and checks what comes back: the order of
 * component callbacks, world poses after writes and reads, scene unloading and event dispatch.
 * Callbacks leave their traces in shared logs and counters (`calls`, `heardLog`,
 * `Watcher::changes`), and a test empties a log or compares counts before it judges a new step.
 * Many of the transform tests build twins, write to both in different ways and demand equal news
 * and equal bits. `ComposedPose` is the independent reference there, multiplying local poses up to
 * the root. When a pose is read is part of what is tested, as a read decides whether the next
 * write is news to a watcher, so reads may not be added, dropped or reordered freely.
 */
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/scene/frame_loop.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/update_lists.h"
#include "engine/tasks/clock.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the probes of all tests here. `Family` empties it once its probes are in place, so a
// test that builds one starts from an empty log.
std::vector<std::string> calls;

// A role that is no `Component` itself, so that lookups and a `Ref` can be tried on an interface
// that a component merely implements.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greeting() const = 0;
};

/// Writes down its callbacks, and runs an action in the one it is told to.
class Probe : public Component, public Greeter {
public:
    std::string Greeting() const override { return sceneObject->name; }

    // The step name as `Note` gets it, such as "wake" or "late". Left empty it matches no step, so
    // `action` is never called and may stay unset.
    std::string actIn;
    std::function<void()> action;
    // Holds back only the log entries of the three update passes. An action set for "fixed",
    // "update" or "late" runs all the same.
    bool logsUpdates = false;

private:
    // The entry is written before the action runs, so whatever callbacks the action sets off stand
    // after it in `calls`. The action runs at each matching step, which for the update passes
    // means in each frame, and whatever it throws leaves through the callback.
    void Note(const std::string& step, bool logged = true) {
        if (logged) {
            calls.push_back(sceneObject->name + ' ' + step);
        }
        if (step == actIn) {
            action();
        }
    }
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void FixedUpdate() override { Note("fixed", logsUpdates); }
    void Update() override { Note("update", logsUpdates); }
    void LateUpdate() override { Note("late", logsUpdates); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

/// An inactive "a" with a child "b", each with a probe.
struct Family {
    // The tree is switched off before the probes are added, so no callback runs until a test
    // activates "a". The test can thus set `actIn`, `action` and `logsUpdates` first and still
    // catch the very first wake.
    Family() {
        a->SetActive(false);
        parent = a->AddComponent<Probe>();
        child = b->AddComponent<Probe>();
        calls.clear();
    }

    // Declared before `b`, since members are initialised in this order and `b` needs the transform
    // of `a` for its parent. The struct holds references only and destroys nothing when it goes
    // out of scope.
    Ref<SceneObject> a = SceneObject::Create("a");
    Ref<SceneObject> b = SceneObject::Create("b", a->transform);
    Ref<Probe> parent, child;
};

}  // namespace

// Callbacks go parent first: "a" is both woken and enabled before "b" is woken. On destruction
// they go by kind instead, with both disabled before either is destroyed.
TEST(LifeCycle, CallbacksComeInOrderAndDestructionWaitsForTheFrame) {
    Family family;
    family.parent->logsUpdates = true;
    family.a->SetActive(true);
    // `std::exchange` hands over the log and leaves it empty, so the next check sees only what
    // came after the activation.
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("a wake", "a enable", "b wake", "b enable"));

    Destroy(family.a);
    // `Destroy` only marks the tree: the child is still alive here, and the step below gives "a"
    // its first frame and its updates before the tree goes.
    EXPECT_TRUE(family.child);
    FrameLoop::Step(0.02);
    // "b" shows no update entries, as only the parent's probe has `logsUpdates` set.
    EXPECT_THAT(calls, ElementsAre("a first", "b first", "a fixed", "a update", "a late", "a disable", "b disable",
                                   "a destroy", "b destroy"));
    EXPECT_FALSE(family.child);
    // A dead reference tests false, and going through it throws rather than reaching the destroyed
    // probe.
    EXPECT_THROW(family.child->Greeting(), DeadReference);
}

// Switched off in its wake, "a" is not enabled and so has no disable either. Switched off in its
// enable, it gets the matching disable. In both cases "b" is never reached, so it has no entries
// at all.
TEST(LifeCycle, DeactivatingInsideWakeOrEnableKeepsCallbacksPaired) {
    const std::map<std::string, std::vector<std::string>> expected{{"wake", {"a wake"}},
                                                                   {"enable", {"a wake", "a enable", "a disable"}}};
    for (const auto& [step, sequence] : expected) {
        // A new tree for each round, as a probe wakes only once; building it also empties `calls`.
        Family family;
        family.parent->actIn = step;
        family.parent->action = [&] { family.a->SetActive(false); };
        family.a->SetActive(true);
        StepFrames();
        EXPECT_EQ(calls, sequence);
    }
}

TEST(LifeCycle, AnyCallbackMayDestroyAnyPartOfItsTree) {
    // Objects that earlier tests of the same process left stay; the family's own must all go.
    const auto before = SceneObject::Count();
    // Eight steps by eight choices give 64 trees. The upper half of `choice` picks who acts and
    // the rest picks the victim: choice 6 in "update" has the child's probe destroy the parent's
    // probe (6 % 4 = 2) during its update.
    for (const char* step : {"wake", "enable", "first", "fixed", "update", "late", "disable", "destroy"}) {
        for (int choice = 0; choice < 8; ++choice) {
            Family family;
            // Copies of the references, held as their common base so that objects and components
            // go through the same `DestroyNow`. The action captures this array by reference, so
            // the actor has to be gone before the round ends.
            const Ref<SceneElement> victims[] = {family.a, family.b, family.parent, family.child};
            const Ref<Probe> actor = choice < 4 ? family.parent : family.child;
            actor->actIn = step;
            actor->action = [&] { DestroyNow(victims[choice % 4]); };
            family.a->SetActive(true);
            StepFrames(3);
            // Either object may have died in the action already, so these calls must also take
            // dead references. They are also what sets off the "disable" and "destroy" actions
            // when nothing destroyed the actor earlier.
            DestroyNow(family.b);
            DestroyNow(family.a);
            // One more round of frames after the destruction, before the objects are counted.
            StepFrames();
            // The names carry the space that `Note` puts between object and step, so that "a " and
            // "wake" join to "a wake".
            for (const std::string name : {"a ", "b "}) {
                // Pairs are compared, not fixed numbers: if "a" destroys "b" in its own wake, "b"
                // may have none of either, and 0 equals 0.
                EXPECT_EQ(std::ranges::count(calls, name + "wake"), std::ranges::count(calls, name + "destroy"));
                EXPECT_EQ(std::ranges::count(calls, name + "enable"), std::ranges::count(calls, name + "disable"));
            }
            EXPECT_EQ(SceneObject::Count(), before) << step << ' ' << choice;
        }
    }
}

TEST(LifeCycle, AFailingCallbackIsReportedWithItsPlaceAndTheFrameGoesOn) {
    Family family;
    family.parent->actIn = "first";
    // An empty reference is used on purpose: going through it throws, which stands for a failing
    // callback.
    family.parent->action = [] { Ref<Probe>()->Greeting(); };
    // Set up before the activation, so that it is there to collect the message when the first
    // frame fails.
    ExpectedFailures failures;
    family.a->SetActive(true);
    StepFrames();
    EXPECT_THAT(failures.messages, ElementsAre(HasSubstr("Probe on \"a\", first frame: Used a Probe")));
    // "a first" was logged before its action threw. That "b first" follows shows that one failure
    // does not end the pass for the other components.
    EXPECT_EQ(calls.back(), "b first");
}

TEST(LifeCycle, IdleComponentsAreNotVisited) {
    // Overrides none of the update callbacks, which is what must keep it out of the lists, however
    // many of it there are.
    struct Idle : Component {};
    for (int count = 0; count < 100; ++count) {
        SceneObject::Create("idle")->AddComponent<Idle>();
    }
    StepFrames(4);
    for (const auto pass : {UpdateLists::Update, UpdateLists::LateUpdate, UpdateLists::FixedUpdate}) {
        EXPECT_EQ(UpdateLists::Count(pass), 0);
    }
}

// The parent's probe leaves and rejoins the three update lists while it stays enabled. The child's
// probe is listed too but logs nothing, so the log speaks for the parent alone.
TEST(LifeCycle, ARestingComponentLeavesItsPassesUntilItRestsNoMoreAndStaysEnabled) {
    Family family;
    family.parent->logsUpdates = true;
    family.a->SetActive(true);
    StepFrames();
    // Runs a single frame and returns its entries alone; the log is emptied first, as the frames
    // before it left theirs.
    const auto passes = [&] {
        calls.clear();
        FrameLoop::Step(0.02);
        return std::exchange(calls, {});
    };
    EXPECT_THAT(passes(), ElementsAre("a fixed", "a update", "a late"));
    constexpr UpdateLists::Pass AllPasses[] = {UpdateLists::Update, UpdateLists::LateUpdate, UpdateLists::FixedUpdate};
    // The counts are taken before the rest and compared as differences, so the child's probe and
    // anything else that is listed do not matter.
    std::vector<int> awake;
    for (const auto pass : AllPasses) {
        awake.push_back(UpdateLists::Count(pass));
    }

    family.parent->SetResting(true);
    EXPECT_THAT(passes(), ElementsAre());
    EXPECT_TRUE(family.parent->IsActiveAndEnabled());
    for (std::size_t index = 0; index < std::size(AllPasses); ++index) {
        EXPECT_EQ(UpdateLists::Count(AllPasses[index]), awake[index] - 1) << "it left the lists";
    }
    // Disabled and enabled again, it still rests.
    family.parent->SetEnabled(false);
    family.parent->SetEnabled(true);
    EXPECT_THAT(passes(), ElementsAre());

    // Called twice on purpose: the second call finds the component listed already and must not
    // list it again, which would show as doubled entries.
    family.parent->SetResting(false);
    family.parent->SetResting(false);
    EXPECT_THAT(passes(), ElementsAre("a fixed", "a update", "a late")) << "once each";
    // Resting and waking within one frame leaves it listed once.
    family.parent->SetResting(true);
    family.parent->SetResting(false);
    EXPECT_THAT(passes(), ElementsAre("a fixed", "a update", "a late"));
}

TEST(Lookups, FindRolesInHierarchyOrderAndRefsToRolesDie) {
    Family family;
    // "c" is created after "b" but made the first sibling, so the order in the hierarchy is a, c,
    // b while the order of creation is a, b, c.
    SceneObject::Create("c", family.a->transform)->AddComponent<Probe>()->transform->SetAsFirstSibling();
    family.b->SetActive(false);
    const auto greetings = [&](Include include) {
        std::string text;
        for (const auto& greeter : family.a->GetComponentsInChildren<Greeter>(include)) {
            text += greeter->Greeting();
        }
        return text;
    };
    // "a" was never activated, yet it and "c" are found: `Include::Active` here leaves out "b",
    // which was itself switched off below the starting object, and not what lies under an inactive
    // root.
    EXPECT_EQ(greetings(Include::Active), "ac");
    EXPECT_EQ(greetings(Include::Inactive), "acb");
    // The search through the scene does take the whole tree as inactive, and finds none of the
    // three probes.
    EXPECT_FALSE(FindComponent<Greeter>());

    // The search begins at "b" itself, so it finds the child's probe first, inactive or not. Once
    // that is destroyed the same call goes on to the parent's.
    const Ref<Greeter> role = family.b->GetComponentInParent<Greeter>();
    DestroyNow(family.child);
    EXPECT_FALSE(role);
    EXPECT_EQ(family.b->GetComponentInParent<Greeter>()->Greeting(), "a");
}

// Numbers for the first part: "loose" lies (4, 0, 0) from "a" in the world. Undoing the quarter
// turn about Y gives (0, 0, 4), and undoing the scale of 2 gives the local (0, 0, 2). "b" adds
// nothing, as its own local pose was left alone.
TEST(Transforms, KeepTheWorldPoseAndRefuseWhatWouldCorruptIt) {
    Family family;
    Transform& a = *family.a->transform;
    a.SetLocalPose({1, 2, 3}, Quaternion::Euler(0, 90, 0), Vector3::One * 2);
    Transform& loose = *SceneObject::Create("loose")->transform;
    loose.SetPosition({5, 2, 3});
    loose.SetParent(family.b->transform);
    EXPECT_EQ(loose.LocalPosition(), (Vector3{0, 0, 2}));
    // `SetParent` keeps the world pose unless told otherwise, so the scale of 2 above must be
    // cancelled in the local scale.
    EXPECT_EQ(loose.WorldScale(), Vector3::One);
    a.Move(Vector3::Up);
    EXPECT_EQ(loose.Position(), (Vector3{5, 3, 3}));

    // A scale of zero cannot be undone, so no local position would give the world position asked
    // for. What is stored must still be finite, or the pose would stay broken after the scale came
    // back.
    a.SetLocalScale(Vector3::Zero);
    loose.SetPosition(Vector3::One);
    EXPECT_TRUE(loose.LocalPosition().IsFinite());
    // "loose" is below "b", which is below "a", so this would close a loop in the hierarchy.
    EXPECT_THROW(a.SetParent(&loose), std::invalid_argument);
    ExpectedFailures failures;
    // A position that is not finite is reported and dropped, not thrown: "a" stays where `Move`
    // left it, one above its first place.
    a.SetPosition({Infinity, 0, 0});
    EXPECT_EQ(a.Position(), (Vector3{1, 3, 3}));
    EXPECT_EQ(failures.messages.size(), 1u);
}

/// Counts the changes of its object's transform, or of one above it.
class Watcher : public Component {
public:
    int changes = 0;

private:
    // Watching starts at the wake, which for a component added to an active object comes within
    // `AddComponent`. The tests count on this when they write to a transform right after adding.
    void OnWake() override { WatchTransform(); }
    void OnTransformChanged() noexcept override { ++changes; }
};

TEST(Transforms, ADescendantFollowsEveryMoveWhicheverOfItsAncestorsWereReadMeanwhile) {
    Transform& a = *SceneObject::Create("a")->transform;
    Transform& b = *SceneObject::Create("b", &a)->transform;
    Transform& c = *SceneObject::Create("c", &b)->transform;
    b.SetLocalPosition({0, 1, 0});
    c.SetLocalPosition({0, 0, 1});
    // Two watchers on one transform: `gone` is destroyed halfway and shows that the other goes on
    // being told.
    const Ref<Watcher> watcher = c.sceneObject->AddComponent<Watcher>();
    const Ref<Watcher> gone = c.sceneObject->AddComponent<Watcher>();
    EXPECT_EQ(c.Position(), (Vector3{0, 1, 1}));
    a.Move({1, 0, 0});
    // The trap in this read: "b" is up to date again while "c" is still stale, and the next move
    // of "a" must reach "c" through it all the same.
    EXPECT_EQ(b.Position(), (Vector3{1, 1, 0}));  // b is read, c is not
    a.Move({1, 0, 0});
    EXPECT_EQ(c.Position(), (Vector3{2, 1, 1}));
    b.Move({0, 1, 0});
    a.Move({1, 0, 0});
    EXPECT_EQ(a.Position(), (Vector3{3, 0, 0}));  // only a is read
    a.Move({1, 0, 0});
    EXPECT_EQ(c.Position(), (Vector3{4, 2, 1}));
    // A watcher hears of each move that finds c read since the last; a destroyed one hears nothing more.
    EXPECT_EQ(watcher->changes, 2);
    // Its memory lasts until the frame ends.
    const Watcher* goneWatcher = gone.Get();
    DestroyNow(gone.Get());
    a.Move({1, 0, 0});
    c.Position();
    a.Move({1, 0, 0});
    EXPECT_EQ(watcher->changes, 4);
    EXPECT_EQ(goneWatcher->changes, 2);
    EXPECT_EQ(c.Position(), (Vector3{6, 2, 1}));
}

// `HearNextChange` must leave a transform as ready for news as a read does. One chain is read
// where the other is only asked, and the watchers at all three levels must count alike after each
// step.
TEST(Transforms, OneAskedToHearItsNextChangeHearsWhatAReadWouldHaveLeftItToHear) {
    // Two chains written alike: after a write one has a level read, the other that level asked.
    struct Chain {
        std::vector<Transform*> levels;
        std::vector<Ref<Watcher>> watchers;
    };
    const auto make = [](const char* name) {
        Chain chain;
        // Each new transform goes under the last one made, which gives a chain of three: level 0
        // is the root and level 2 the deepest.
        for (Transform* parent = nullptr; chain.levels.size() < 3; parent = chain.levels.back()) {
            chain.levels.push_back(SceneObject::Create(name, parent)->transform);
            chain.levels.back()->SetLocalPosition({0, 1, 0});
            chain.watchers.push_back(chain.levels.back()->sceneObject->AddComponent<Watcher>());
        }
        return chain;
    };
    Chain read = make("read");
    Chain asked = make("asked");
    enum How { Turn, Move, Scale };
    /// After the write: nothing, the level read in one chain and asked in the other, or read in both.
    enum After { Nothing, Either, Both };
    // One write at the level `written`, then what `after` says at `level`; with `Nothing` the
    // level is not used.
    struct Step {
        int written;
        How how;
        After after;
        int level;
    };
    const std::vector<Step> steps = {
        {0, Turn, Either, 2},  {0, Turn, Either, 2}, {0, Turn, Nothing, 0}, {0, Move, Either, 2},
        {1, Turn, Either, 2},  {2, Turn, Either, 2}, {2, Move, Either, 1},  {0, Scale, Either, 2},
        {1, Move, Nothing, 0}, {0, Turn, Either, 2}, {2, Scale, Either, 2}, {0, Turn, Either, 0},
        {0, Turn, Either, 2},  {1, Turn, Either, 1}, {1, Turn, Either, 2},  {2, Turn, Nothing, 0},
        {2, Turn, Either, 2},  {0, Turn, Either, 1}, {0, Turn, Either, 2},  {0, Move, Both, 0},
        {0, Turn, Either, 0},  {0, Turn, Both, 1},   {1, Turn, Either, 1},  {1, Turn, Either, 2},
        {0, Turn, Nothing, 0}};
    float amount = 0;
    for (const Step& step : steps) {
        // Grows with each step, so that no write repeats the value before it. At the eighth step
        // it is 80: a turn would be 80 degrees, and the scale written there is {1, 8, 1}.
        amount += 10;
        for (Chain* chain : {&read, &asked}) {
            Transform& written = *chain->levels[step.written];
            if (step.how == Turn) {
                written.SetLocalRotation(Quaternion::Euler(0, amount, 0));
            } else if (step.how == Move) {
                written.SetLocalPosition({amount, 1, 0});
            } else {
                written.SetLocalScale({1, amount / 10, 1});
            }
            if (step.after == Both || (step.after == Either && chain == &read)) {
                chain->levels[step.level]->Position();
            } else if (step.after == Either) {
                chain->levels[step.level]->HearNextChange();
            }
        }
        for (int level = 0; level < 3; ++level) {
            EXPECT_EQ(asked.watchers[level]->changes, read.watchers[level]->changes)
                << "level " << level << " after " << amount / 10 << " steps";
        }
    }
    // Equal counts would also hold if nobody heard anything, so this makes sure that there was
    // news to compare.
    EXPECT_GT(read.watchers[2]->changes, 10);
    for (int level = 0; level < 3; ++level) {
        const Transform& transform = *asked.levels[level];
        const Vector3 position = transform.Position();
        const Vector3 readPosition = read.levels[level]->Position();
        const Quaternion rotation = transform.Rotation();
        const Quaternion readRotation = read.levels[level]->Rotation();
        // Compared as bytes, with no tolerance: the chains had the same writes, and asking instead
        // of reading may not change the rounding of a result.
        EXPECT_EQ(std::memcmp(&position, &readPosition, sizeof position), 0) << level;
        EXPECT_EQ(std::memcmp(&rotation, &readRotation, sizeof rotation), 0) << level;
        EXPECT_EQ(std::memcmp(&transform.LocalToWorld(), &read.levels[level]->LocalToWorld(), sizeof(Matrix4)), 0)
            << level;
    }
}

std::string heardLog;

class NamedWatcher : public Component {
public:
    // `AddComponent` wakes the watcher before the test can set its letter; a '?' in the log would
    // mean that it heard something in between.
    char letter = '?';

private:
    void OnWake() override { WatchTransform(); }
    void OnTransformChanged() noexcept override { heardLog += letter; }
};

TEST(Transforms, WatchersHearInTheOrderTheyBeganToAsOthersLeave) {
    Transform& t = *SceneObject::Create("t")->transform;
    const auto add = [&](char letter) {
        const Ref<NamedWatcher> watcher = t.sceneObject->AddComponent<NamedWatcher>();
        watcher->letter = letter;
        return watcher;
    };
    // The read after the move makes the next move news again. Without it the following call would
    // find the transform unread and return an empty log.
    const auto heard = [&] {
        heardLog.clear();
        t.Move({1, 0, 0});
        t.Position();
        return heardLog;
    };
    const Ref a = add('a');
    EXPECT_EQ(heard(), "a");
    const Ref b = add('b');
    const Ref c = add('c');
    EXPECT_EQ(heard(), "abc");
    DestroyNow(a.Get());  // the first leaves: the next takes its place
    EXPECT_EQ(heard(), "bc");
    // Added before "c" leaves, so the gap is in the middle: "d" must move up behind "b" without
    // changing places with it.
    const Ref d = add('d');
    DestroyNow(c.Get());
    EXPECT_EQ(heard(), "bd");
    DestroyNow(b.Get());
    EXPECT_EQ(heard(), "d");
    DestroyNow(d.Get());
    EXPECT_EQ(heard(), "");
    // The list was empty just before, so this also checks that watching starts afresh after the
    // last watcher has left.
    add('e');
    EXPECT_EQ(heard(), "e");
}

/// The world matrix and rotation of a transform as its local poses make them, read from nothing that it keeps.
std::pair<Matrix4, Quaternion> ComposedPose(const Transform& transform) {
    Matrix4 matrix = Matrix4::Compose(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    Quaternion rotation = transform.LocalRotation();
    if (const Ref<Transform> parent = transform.Parent()) {
        const auto [parentMatrix, parentRotation] = ComposedPose(*parent);
        matrix = parentMatrix * matrix;
        rotation = parentRotation * rotation;
    }
    return {matrix, rotation};
}

// Stricter than `==`: 0 and -0 differ here. It fits only plain values without padding, such as the
// vectors, quaternions and matrices of floats it is given.
template <class Value>
bool SameBits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Transforms, EveryReadAfterTurnsScalesAndMovesAtAnyLevelGivesTheComposedPoseBitForBit) {
    Transform& a = *SceneObject::Create("a")->transform;
    Transform& b = *SceneObject::Create("b", &a)->transform;
    Transform& c = *SceneObject::Create("c", &b)->transform;
    Transform& d = *SceneObject::Create("d", &b)->transform;
    // Not a straight line despite its name: "c" and "d" are both children of "b", so a read of one
    // sibling can leave the other stale.
    const std::array<Transform*, 4> chain{&a, &b, &c, &d};
    // A fixed seed, so that a failing step can be met again by running the test once more.
    std::uint32_t seed = 12345;
    const auto next = [&](int below) {
        seed = seed * 1664525u + 1013904223u;
        // Gives 0 to `below` - 1. The multiplication wraps around at 32 bits, as unsigned numbers
        // may, and the shift drops the lowest bits, which repeat soonest in such a generator.
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    const auto angles = [&] { return Vector3(next(720) - 360, next(720) - 360, next(720) - 360) * 0.37f; };
    // Covers turns in local and world terms, scales, moves and relative turns. The scales run from
    // 0.1 to 3 and so are never zero, which keeps each parent's matrix invertible.
    const std::function<void(Transform&)> writes[] = {
        [&](Transform& t) { t.SetLocalEulerAngles(angles()); },
        [&](Transform& t) { t.SetEulerAngles(angles()); },
        [&](Transform& t) { t.SetLocalScale(Vector3(1 + next(30), 1 + next(30), 1 + next(30)) * 0.1f); },
        [&](Transform& t) { t.SetLocalPosition(Vector3(next(200), next(200), next(200)) * 0.05f); },
        [&](Transform& t) { t.Rotate(Quaternion::Euler(0, 1.5f, 0)); },
    };
    // The order of the reads matters: a position read after a turn leaves the matrix's axes for a later read.
    const auto readsAsComposed = [](const Transform& read, int what) {
        // Composed before the transform is read, so the expected value cannot depend on what that
        // read updates. `what` selects position, rotation or whole matrix.
        const auto [matrix, rotation] = ComposedPose(read);
        return what == 0   ? SameBits(read.Position(), matrix.Position())
               : what == 1 ? SameBits(read.Rotation(), rotation)
                           : SameBits(read.LocalToWorld(), matrix);
    };
    for (int step = 0; step < 600; ++step) {
        // The bounds have to match the sizes of `writes` and `chain`: an entry added there is used
        // only if its number here grows too.
        writes[next(5)](*chain[static_cast<std::size_t>(next(4))]);
        // Between none and two reads, so that writes also pile up on each other unread. The
        // assertion ends the test at the first mismatch, which names the step where it went wrong.
        for (int reads = next(3); reads > 0; --reads) {
            ASSERT_TRUE(readsAsComposed(*chain[static_cast<std::size_t>(next(4))], next(3))) << "step " << step;
        }
    }
    for (const Transform* read : chain) {
        for (const int what : {1, 0, 2}) {
            EXPECT_TRUE(readsAsComposed(*read, what)) << read->sceneObject->name;
        }
    }
}

// Each part leaves the children in a different mix of read and stale, changes who is there, turns
// the parent and checks those that remain. What was noted about a child that has left or died may
// not make a later turn skip another.
TEST(Transforms, EveryChildFollowsATurnWhicheverOfItsSiblingsWereReadAndWhereverOneWent) {
    Transform& parent = *SceneObject::Create("parent")->transform;
    Transform& a = *SceneObject::Create("a", &parent)->transform;
    Transform& b = *SceneObject::Create("b", &parent)->transform;
    Transform& elsewhere = *SceneObject::Create("elsewhere")->transform;
    a.SetLocalPosition({0, 0, 1});
    b.SetLocalPosition({0, 0, 2});
    const auto turn = [&] { parent.Rotate(Quaternion::Euler(0, 30, 0)); };
    // This compares by reading the child's matrix, so a check is itself a read, and the state for
    // the next part starts from it.
    const auto follows = [](const Transform& child) {
        return SameBits(child.LocalToWorld(), ComposedPose(child).first);
    };

    a.Position();
    b.Position();
    turn();  // every child is stale
    a.Position();
    b.Position();  // read after its sibling
    turn();
    EXPECT_TRUE(follows(b));
    EXPECT_TRUE(follows(a));

    // "c" is read only after "a" has left, while "b" stays unread since the turn before; both must
    // follow the next turn.
    turn();
    a.Position();
    a.SetParent(&elsewhere);  // the one read leaves, then another comes and is read
    Transform& c = *SceneObject::Create("c", &parent)->transform;
    c.SetLocalPosition({0, 1, 0});
    c.Position();
    turn();
    EXPECT_TRUE(follows(c));
    EXPECT_TRUE(follows(b));

    turn();
    b.Position();
    DestroyNow(b.sceneObject);  // the one read ends, and the one that left comes back and is read
    a.SetParent(&parent);
    a.Position();
    turn();
    EXPECT_TRUE(follows(a));
    EXPECT_TRUE(follows(c));
}

TEST(Transforms, WorldAndLocalRotationsAreTheProductsWithTheParentsBitForBitUnderAnUprightParentToo) {
    Transform& upright = *SceneObject::Create("upright")->transform;
    Transform& turned = *SceneObject::Create("turned")->transform;
    turned.SetLocalEulerAngles({0, 30, 0});
    // 0.6 and 0.8 make a unit quaternion, as 0.36 + 0.64 = 1. So do the four parts of the last
    // rotation in the list.
    const float s = 0.6f;
    const float c = 0.8f;
    for (Transform* parent : {&upright, &turned}) {
        Transform& child = *SceneObject::Create("child", parent)->transform;
        // The first four have x and z of zero, in both signs; the last two are tilted. The sign of
        // a zero survives or flips in a product, so a shortcut for turns about the upright must
        // get it right as well.
        for (const Quaternion rotation :
             {Quaternion{0, s, 0, c}, Quaternion{-0.f, s, -0.f, c}, Quaternion{0, -s, -0.f, c},
              Quaternion{-0.f, -0.f, -0.f, 1}, Quaternion{s, -0.f, 0, -c}, Quaternion{0.36f, 0.48f, 0.64f, 0.48f}}) {
            const auto says = [&] {
                return parent->sceneObject->name + ' ' + std::to_string(rotation.x) + ' ' + std::to_string(rotation.y) +
                       ' ' + std::to_string(rotation.z);
            };
            // A rotation that none of the cases uses, so that the write below has to change
            // something and cannot pass on what was left from the case before.
            child.SetLocalRotation({0, 0, 1, 0});
            child.SetRotation(rotation);
            EXPECT_TRUE(SameBits(child.LocalRotation(), parent->Rotation().Inverse() * rotation)) << says();
            // Read after a turn, and after a move.
            child.SetLocalRotation(rotation);
            EXPECT_TRUE(SameBits(child.Rotation(), parent->Rotation() * rotation)) << says();
            // The move leaves the rotation as it is, but the world pose has to be read anew; the
            // rotation must come out of that with the same bits.
            child.SetLocalPosition(child.LocalPosition() + Vector3::Up);
            EXPECT_TRUE(SameBits(child.Rotation(), parent->Rotation() * rotation)) << says();
        }
    }
}

TEST(Transforms, ATurnInWorldTermsUnderAnUprightParentDoesWhatItsLocalTurnDoes) {
    // Twins under upright parents: one is turned in world terms, the other in its local ones, each with a watcher of
    // its own and one on its child.
    struct Twin {
        Transform* turned;
        Transform* child;
        Ref<Watcher> own;
        Ref<Watcher> below;
    };
    const auto make = [] {
        Transform& parent = *SceneObject::Create("parent")->transform;
        // The references start empty and are filled further down, since the watchers can be added
        // only once the objects are in place.
        Twin twin{SceneObject::Create("turned", &parent)->transform, nullptr, nullptr, nullptr};
        twin.turned->SetLocalPosition({1, 0, 0});
        twin.child = SceneObject::Create("child", twin.turned)->transform;
        twin.child->SetLocalPosition({0, 0, 1});
        twin.own = twin.turned->sceneObject->AddComponent<Watcher>();
        twin.below = twin.child->sceneObject->AddComponent<Watcher>();
        return twin;
    };
    Twin world = make();
    Twin local = make();
    // What is read before the turn: nothing, the turned object, or its child. This decides whether
    // the turn is news, and to which of the two watchers.
    enum Read { Nothing, Own, Child };
    struct Turn {
        Quaternion rotation;
        Read before;
    };
    // Never read, read, the same again, turned already, with its child read, not of unit length, with parts of -0,
    // tilted.
    const std::vector<Turn> turns = {
        {Quaternion::Euler(0, 10, 0), Nothing},
        {Quaternion::Euler(0, 30, 0), Own},
        {Quaternion::Euler(0, 30, 0), Own},
        {Quaternion::Euler(0, 45, 0), Nothing},
        {Quaternion::Euler(0, 60, 0), Child},
        {Quaternion::Euler(0, 75, 0), Child},
        {{0, 1.2f, 0, 1.6f}, Own},
        {{-0.f, 0.6f, 0, 0.8f}, Own},
        {{0, -0.6f, -0.f, 0.8f}, Child},
        {{0.36f, 0.48f, 0.64f, 0.48f}, Child},
        {Quaternion::Euler(0, 90, 0), Nothing},
        {Quaternion::Euler(10, 20, 30), Own},
        {Quaternion::Euler(0, 15, 0), Own},
        {Quaternion::Euler(0, 15, 0), Child},
    };
    // Runs one round more than there are turns. The last one only reads the children, so that the
    // result of the final turn is checked as well, and then leaves the loop.
    for (std::size_t step = 0; step <= turns.size(); ++step) {
        const Read read = step < turns.size() ? turns[step].before : Child;
        if (read == Own) {
            EXPECT_TRUE(SameBits(world.turned->Rotation(), local.turned->Rotation())) << "step " << step;
        } else if (read == Child) {
            EXPECT_TRUE(SameBits(world.child->LocalToWorld(), local.child->LocalToWorld())) << "step " << step;
        }
        if (step == turns.size()) {
            break;
        }
        const Quaternion rotation = turns[step].rotation;
        world.turned->SetRotation(rotation);
        // The local turn that gives the asked world rotation: the inverse of the parent's rotation
        // times the rotation. The parent is never turned here, so the two sides differ only in the
        // way they are written.
        local.turned->SetLocalRotation(local.turned->Parent()->Rotation().Inverse() * rotation);
        EXPECT_TRUE(SameBits(world.turned->LocalRotation(), local.turned->LocalRotation())) << "step " << step;
        EXPECT_EQ(world.own->changes, local.own->changes) << "step " << step;
        EXPECT_EQ(world.below->changes, local.below->changes) << "step " << step;
    }
    // Lower bounds, so that equal counts cannot come from watchers that heard little or nothing.
    EXPECT_GT(world.own->changes, 8);
    EXPECT_GE(world.below->changes, 4);
    EXPECT_TRUE(SameBits(world.turned->LocalToWorld(), local.turned->LocalToWorld()));
    EXPECT_TRUE(SameBits(world.turned->LocalToWorld(), ComposedPose(*world.turned).first));
}

TEST(Transforms, ACopyTurnedInStepIsTurnedAsBySetRotationWhateverItsParentDidMeanwhile) {
    // Twins, each under a parent of its own with a child below it, all watched: one of each pair is turned by
    // `SetRotation`, and then the other by `TurnInStep` to the same rotation, as copies that turn in step are.
    struct Copy {
        Transform* parent;
        Transform* turned;
        Transform* child;
        Ref<Watcher> own;
        Ref<Watcher> below;
    };
    const auto make = [] {
        Copy copy{SceneObject::Create("parent")->transform, nullptr, nullptr, nullptr, nullptr};
        copy.turned = SceneObject::Create("turned", copy.parent)->transform;
        copy.turned->SetLocalPosition({1, 0, 0});
        copy.child = SceneObject::Create("child", copy.turned)->transform;
        copy.child->SetLocalPosition({0, 0, 1});
        copy.own = copy.turned->sceneObject->AddComponent<Watcher>();
        copy.below = copy.child->sceneObject->AddComponent<Watcher>();
        return copy;
    };
    // The name tells how the copy is turned: `set` by `SetRotation`, `inStep` by `TurnInStep`.
    Copy set = make();
    Copy inStep = make();
    // Done to both copies just before they are turned. `TurnParent` keeps the parent upright,
    // `TiltParent` does not, and `LevelParent` takes it back to no rotation.
    enum Deed { Nothing, ReadOwn, ReadChild, MoveParent, TurnParent, TiltParent, LevelParent, MoveOwn };
    struct Step {
        Quaternion rotation;
        Deed before;
    };
    // In step, then after each change of the parent or the object itself, read or not; the same rotation again, not
    // of unit length, with a part of -0.
    const std::vector<Step> steps = {
        {Quaternion::Euler(0, 10, 0), Nothing},     {Quaternion::Euler(0, 20, 0), ReadOwn},
        {Quaternion::Euler(0, 30, 0), Nothing},     {Quaternion::Euler(0, 30, 0), ReadChild},
        {Quaternion::Euler(0, 40, 0), MoveParent},  {Quaternion::Euler(0, 50, 0), ReadOwn},
        {Quaternion::Euler(0, 60, 0), TurnParent},  {Quaternion::Euler(0, 70, 0), ReadChild},
        {Quaternion::Euler(0, 80, 0), TiltParent},  {Quaternion::Euler(0, 90, 0), ReadOwn},
        {Quaternion::Euler(0, 95, 0), LevelParent}, {Quaternion::Euler(0, 100, 0), MoveOwn},
        {Quaternion::Euler(0, 110, 0), ReadOwn},    {{0, 1.2f, 0, 1.6f}, ReadOwn},
        {{-0.f, 0.6f, 0, 0.8f}, ReadOwn},           {Quaternion::Euler(0, 120, 0), ReadChild},
        {Quaternion::Euler(0, 130, 0), Nothing},
    };
    const auto act = [](Copy& copy, Deed deed) {
        switch (deed) {
            case Nothing:
                break;
            case ReadOwn:
                copy.turned->Rotation();
                break;
            case ReadChild:
                copy.child->LocalToWorld();
                break;
            case MoveParent:
                copy.parent->Move({0, 1, 0});
                break;
            case TurnParent:
                copy.parent->SetRotation(Quaternion::Euler(0, 45, 0));
                break;
            case TiltParent:
                copy.parent->SetRotation(Quaternion::Euler(20, 0, 0));
                break;
            case LevelParent:
                copy.parent->SetRotation(Quaternion::Identity);
                break;
            case MoveOwn:
                copy.turned->SetLocalPosition({2, 0, 0});
                break;
        }
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        act(set, steps[step].before);
        act(inStep, steps[step].before);
        // The order matters: `SetRotation` comes first and `TurnInStep` follows with the same
        // rotation, which is how copies in step are written.
        set.turned->SetRotation(steps[step].rotation);
        inStep.turned->TurnInStep(steps[step].rotation);
        EXPECT_TRUE(SameBits(set.turned->LocalRotation(), inStep.turned->LocalRotation())) << "step " << step;
        EXPECT_EQ(set.own->changes, inStep.own->changes) << "step " << step;
        EXPECT_EQ(set.below->changes, inStep.below->changes) << "step " << step;
    }
    EXPECT_GE(inStep.own->changes, 8);
    EXPECT_TRUE(SameBits(set.child->LocalToWorld(), inStep.child->LocalToWorld()));
    EXPECT_TRUE(SameBits(inStep.child->LocalToWorld(), ComposedPose(*inStep.child).first));
}

TEST(Transforms, CopiesTurnedInStepAboutTheUprightAndOthersTiltedInStepAmongThemTurnAsTheirLocalTurnsWould) {
    // Objects written one after another, each with a twin turned in its local terms and a watcher: copies turned about
    // the upright in step, by `TurnInStep` and by `SetRotation`, among copies tilted in step under level parents, and
    // one under a tilted parent, all to the same rotation; one of them is written it twice, and in the later rounds the
    // tilted rotation is not of unit length.
    enum Way { InStep, World };
    struct Twin {
        // `turned` is written in world terms in the way `way` says, and `local` gets the equal
        // local rotation. `tilted` chooses which of the round's two rotations both are given, not
        // how their parents stand.
        Transform* turned;
        Transform* local;
        Ref<Watcher> own;
        Ref<Watcher> localOwn;
        Way way;
        bool tilted;
    };
    const auto make = [](Way way, bool tilted, Quaternion parentRotation) {
        Twin twin{nullptr, nullptr, nullptr, nullptr, way, tilted};
        // Both halves of the twin get a parent of their own with the same rotation, so that
        // writing or reading one cannot touch the other.
        for (Transform** made : {&twin.turned, &twin.local}) {
            Transform& parent = *SceneObject::Create("parent")->transform;
            parent.SetRotation(parentRotation);
            *made = SceneObject::Create("turned", &parent)->transform;
            (*made)->SetLocalPosition({1, 0, 0});
        }
        twin.own = twin.turned->sceneObject->AddComponent<Watcher>();
        twin.localOwn = twin.local->sceneObject->AddComponent<Watcher>();
        // Read, so that the first turn is heard.
        twin.turned->Rotation();
        twin.local->Rotation();
        return twin;
    };
    const Quaternion level = Quaternion::Identity;
    const Quaternion tilt = Quaternion::Euler(20, 0, 0);
    // The order is the test: it decides which write comes just before which. Copies in step are
    // split by tilted ones, the fifth alone has a tilted parent, and the seventh, index 6, is the
    // one that is written twice.
    std::vector<Twin> twins = {make(InStep, false, level), make(World, true, level),  make(InStep, false, level),
                               make(World, true, level),   make(World, true, tilt),   make(World, false, level),
                               make(World, true, level),   make(InStep, false, level)};
    for (int round = 0; round < 6; ++round) {
        // Runs from 10 to 60 degrees over the six rounds. The tilted rotation stays the same from
        // the fourth round on, so the last two rounds write those objects what they already hold.
        const Quaternion upright = Quaternion::Euler(0, 10.f * static_cast<float>(round + 1), 0);
        // Of unit length in the first rounds, then not.
        const Quaternion tilted = round < 3 ? Quaternion::Euler(5, 10.f * static_cast<float>(round), 15)
                                            : Quaternion{0.72f, 0.96f, 1.28f, 0.96f};
        for (std::size_t index = 0; index < twins.size(); ++index) {
            Twin& twin = twins[index];
            const Quaternion rotation = twin.tilted ? tilted : upright;
            // The second write comes with no read between, so it is no further news; the local
            // half is written as often, to keep the comparison fair.
            for (int again = 0; again < (index == 6 ? 2 : 1); ++again) {
                if (twin.way == InStep) {
                    twin.turned->TurnInStep(rotation);
                } else {
                    twin.turned->SetRotation(rotation);
                }
                twin.local->SetLocalRotation(twin.local->Parent()->Rotation().Inverse() * rotation);
            }
            const std::string says = "round " + std::to_string(round) + ", object " + std::to_string(index);
            EXPECT_TRUE(SameBits(twin.turned->LocalRotation(), twin.local->LocalRotation())) << says;
            EXPECT_EQ(twin.own->changes, twin.localOwn->changes) << says;
            // Read, as the physics reads a turned body's transform, so that its watcher hears the next turn.
            EXPECT_TRUE(SameBits(twin.turned->Rotation(), twin.local->Rotation())) << says;
        }
    }
    for (const Twin& twin : twins) {
        // One for each round: each ends in a read, so the next write is news again, even where the
        // rotation is the same as before.
        EXPECT_GE(twin.own->changes, 6);
        EXPECT_TRUE(SameBits(twin.turned->LocalToWorld(), twin.local->LocalToWorld()));
        EXPECT_TRUE(SameBits(twin.turned->LocalToWorld(), ComposedPose(*twin.turned).first));
    }
}

TEST(Transforms, TurnsAndScalesWithNoReadBetweenThemGiveTheProductOfTheLastUnderATurnedParent) {
    Transform& parent = *SceneObject::Create("parent")->transform;
    Transform& turned = *SceneObject::Create("turned", &parent)->transform;
    parent.SetLocalEulerAngles({10, 20, 30});
    turned.SetLocalPosition({1, 2, 3});
    // Reads the rotation and then the matrix, so that once it holds, the next write starts from a
    // pose that is up to date.
    const auto readsAsComposed = [&] {
        const auto [matrix, rotation] = ComposedPose(turned);
        return SameBits(turned.Rotation(), rotation) && SameBits(turned.LocalToWorld(), matrix);
    };
    ASSERT_TRUE(readsAsComposed());
    turned.SetLocalEulerAngles({0, 40, 0});
    turned.SetLocalEulerAngles({0, 55, 0});
    EXPECT_TRUE(readsAsComposed());
    // A turn in world terms, a scale and a turn in local terms, all unread. Only the last turn may
    // count, and the scale must not be lost with the turn that it followed.
    turned.SetRotation(Quaternion::Euler(5, 0, 0));
    turned.SetLocalScale({2, 1, 1});
    turned.SetLocalEulerAngles({-7, 3, 90});
    EXPECT_TRUE(readsAsComposed());
    // The parent turns after the child's turn, with nothing read between.
    turned.SetLocalEulerAngles({0, 1, 0});
    parent.SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(readsAsComposed());
}

TEST(Transforms, AWatcherHearsATurnOnceUntilTheWorldPoseIsRead) {
    Transform& parent = *SceneObject::Create("parent")->transform;
    Transform& turned = *SceneObject::Create("turned", &parent)->transform;
    Transform& child = *SceneObject::Create("child", &turned)->transform;
    child.SetLocalPosition({0, 0, 1});
    const Ref<Watcher> own = turned.sceneObject->AddComponent<Watcher>();
    const Ref<Watcher> below = child.sceneObject->AddComponent<Watcher>();
    // Brings the child and those above it up to date, so that the first turn is news to both
    // watchers.
    child.Position();
    const auto turn = [&] { turned.Rotate(Quaternion::Euler(0, 90, 0)); };

    turn();
    turn();
    turned.SetLocalScale(Vector3::One * 2);
    turned.SetLocalPosition({1, 0, 0});  // nothing read since the turn: no news
    EXPECT_EQ(own->changes, 1);
    EXPECT_EQ(turned.Position(), (Vector3{1, 0, 0}));
    turn();  // the position read since: news again
    EXPECT_EQ(own->changes, 2);
    EXPECT_EQ(turned.Rotation(), Quaternion::Euler(0, 270, 0));
    turned.SetLocalPosition({2, 0, 0});  // so is the rotation
    EXPECT_EQ(own->changes, 3);
    // The child heard once, as it was never read, and follows every turn and scale of the one above it.
    EXPECT_EQ(below->changes, 1);
    // Three quarter turns take the child's (0, 0, 1), scaled by 2, to (-2, 0, 0), which the
    // position (2, 0, 0) of the one above cancels.
    EXPECT_EQ(child.Position(), (Vector3{0, 0, 0}));
    turn();
    EXPECT_EQ(own->changes, 4);
    EXPECT_EQ(below->changes, 2);
    // A move of the parent finds the turned one's news not yet read.
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(own->changes, 4);
    // The fourth turn closes the circle: (0, 0, 2) is no longer rotated, and (2, 0, 0) and the
    // parent's (0, 1, 0) are added.
    EXPECT_EQ(child.Position(), (Vector3{2, 1, 2}));
    turned.Position();
    parent.SetLocalPosition({0, 2, 0});
    EXPECT_EQ(own->changes, 5);
}

TEST(Transforms, CountEveryChangeButTheirOwnTurnsThatMayMoveOrScaleThem) {
    Transform& a = *SceneObject::Create("a")->transform;
    Transform& b = *SceneObject::Create("b", &a)->transform;
    Transform& c = *SceneObject::Create("c", &b)->transform;
    Transform& other = *SceneObject::Create("other")->transform;
    c.SetLocalPosition({0, 0, 1});
    // The three ways for an object to turn itself: in world terms, relative to where it is, and in
    // local terms.
    const auto turnOwn = [&] {
        c.SetRotation(Quaternion::Euler(0, 30, 0));
        c.Rotate(Quaternion::Euler(0, 10, 0));
        c.SetLocalRotation(Quaternion::Euler(5, 0, 0));
    };
    // Run in this order on the same objects, and what one does stays for the next. After "a new
    // parent" the object is under `other`, which is why the last entry moves that one and not "b".
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"its own move", [&] { c.SetLocalPosition({0, 0, 2}); }},
        {"its own scale", [&] { c.SetLocalScale({2, 2, 2}); }},
        {"its parent's move", [&] { b.Move({1, 0, 0}); }},
        {"its grandparent's turn", [&] { a.Rotate(Quaternion::Euler(0, 90, 0)); }},
        {"its grandparent's scale", [&] { a.SetLocalScale({3, 3, 3}); }},
        {"a turn, then its move",
         [&] {
             turnOwn();
             c.SetLocalPosition({0, 0, 3});
         }},
        {"a new parent", [&] { c.SetParent(&other, Keep::LocalPose); }},
        {"its parent's move while unread",
         [&] {
             other.Move({0, 1, 0});
             other.Move({0, 1, 0});
         }},
    };
    for (const auto& [name, change] : changes) {
        static_cast<void>(c.Position());
        // Only equality matters: a user keeps the number and compares it later, so the test asks
        // that it differs, not by how much.
        const std::uint32_t before = c.Moves();
        // Turned, read and turned again, so the count must hold still both from a pose that was
        // read and from one that was not.
        turnOwn();
        static_cast<void>(c.Rotation());
        turnOwn();
        EXPECT_EQ(c.Moves(), before) << name << ": its own turns alone";
        change();
        EXPECT_NE(c.Moves(), before) << name;
    }
}

// The family lands in "first" although "second" exists already, as the death of "a" shows:
// creating a scene does not make it the active one while another is.
TEST(Scenes, UnloadingSparesWhatIsKeptAndHandsOverTheActiveScene) {
    const Ref first = &LoadedScene::Create("first");
    const Ref second = &LoadedScene::Create("second");
    Family family;
    // "a" was never activated, so the child can be active at the end only if "b" no longer hangs
    // below it.
    family.b->KeepAcrossScenes();
    first->Unload();
    EXPECT_FALSE(family.a);
    EXPECT_TRUE(family.child->IsActiveAndEnabled());
    EXPECT_EQ(second, &LoadedScene::Active());
}

TEST(Events, HandlersMayChangeTheListOrDestroyTheEventDuringACall) {
    // Handlers are added under an owner, here a listener, and `Remove` and the owner's end go by
    // it.
    struct Listener : Object {
        void Hear(int value) { heard.push_back(value); }
        std::vector<int> heard;
    } removed, added, twice;
    // On the heap, unlike the other listeners, so that a handler can end its life in the middle of
    // the call.
    auto doomed = std::make_unique<Listener>();
    auto event = std::make_unique<Event<int>>();
    // Comes first in the list, so all its changes fall into a call that has other handlers still
    // to run. It also destroys the event that holds this very handler, and then throws.
    event->Add(&twice, [&] {
        event->Remove(&removed, &Listener::Hear);
        event->Add(&added, &Listener::Hear);
        doomed.reset();
        event.reset();
        throw std::runtime_error("broken");
    });
    event->Add(&removed, &Listener::Hear);
    event->Add(doomed.get(), &Listener::Hear);
    event->Add(&twice, &Listener::Hear);
    // The same pair twice on purpose: both entries are kept and each is called.
    event->Add(&twice, &Listener::Hear);

    ExpectedFailures failures;
    (*event)(7);
    // The rest of the call goes on after the failure and the event's end: `twice` hears 7 once for
    // each of its entries. The one removed is skipped, as is the one whose owner died, and the one
    // added during the call has to wait for a later one.
    EXPECT_THAT(twice.heard, ElementsAre(7, 7));
    EXPECT_TRUE(removed.heard.empty() && added.heard.empty());
    EXPECT_THAT(failures.messages, ElementsAre(HasSubstr("broken")));
}

}  // namespace tavrik
