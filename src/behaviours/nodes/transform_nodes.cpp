#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <utility>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_transform.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_pathfinder.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "core/facades/tavrik_game_world.h"
#include "engine/io/json.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

// Moving, turning, scaling, placing, aiming and attaching assets.
namespace tavrik::BehaviourNodes {
namespace {

Vector3 Normalised(Vector3 direction) {
    const float length = direction.Length();
    return length > 0.00001f ? direction / length : Vector3{};
}

/// Euler angles in degrees, each in [0, 360).
Vector3 PositiveAngles(Vector3 angles) {
    for (int axis = 0; axis < 3; ++axis) {
        angles[axis] = std::fmod(angles[axis], 360.f);
        if (angles[axis] < 0) {
            angles[axis] += 360;
        }
    }
    return angles;
}

float Clamp01(float t) {
    return std::isnan(t) ? 1 : std::clamp(t, 0.f, 1.f);
}

Transform* TransformIn(const Node& node, int slot) {
    auto* object = dynamic_cast<SceneObject*>(node.ObjectIn(slot));
    return object ? object->transform : nullptr;
}

/// The latest distances of a traveller: one that got less than 0.01 nearer over 9 steps is stuck.
struct Progress {
    std::deque<float> distancesOverSteps;

    bool IsStuck(float distance) {
        distancesOverSteps.push_back(distance);
        if (distancesOverSteps.size() < 10) {
            return false;
        }
        const float oldest = distancesOverSteps.front();
        distancesOverSteps.pop_front();
        return std::abs(oldest - distance) < 0.01f;
    }
};

/// A fixed destination, or a followed one that wins over it once set.
struct Travel : Progress {
    Vector3 targetPosition;
    Ref<Transform> targetTransform;
    bool hasTargetTransform = false;

    void SetTargetTransform(Transform* transform) {
        targetTransform = transform;
        hasTargetTransform = true;
    }
    /// A destination that left the scene is none.
    std::optional<Vector3> Destination() const {
        if (hasTargetTransform) {
            return targetTransform ? std::optional(targetTransform->Position()) : std::nullopt;
        }
        return targetPosition;
    }
};

/// One character walking its path.
struct WalkData : Travel {
    Ref<X_Asset> asset;
    /// Set by a step of a character that has no path finder: the walk fails.
    bool lostItsWay = false;

    /// Over the ground at the vector's x and z, which `by` takes from the walker; the vector's y is not used.
    void CalculateTargetPosition(ActionEnum action, Vector3 vector) {
        if (action == ActionEnum::by) {
            vector = vector + asset->transform->Position();
        }
        vector.y = TavrikGameWorld::GetHeightAtWorldPosExact({vector.x, vector.z});
        targetPosition = vector;
    }

    /// True once arrived or stuck, or when the walker or its goal left the scene.
    bool Step(float speed) {
        X_Asset* walker = asset.Get();
        const std::optional<Vector3> destination = Destination();
        if (!walker || !destination || !walker->CharacterAsset || !walker->CharacterAsset->AI) {
            return true;
        }
        X_AI& ai = *walker->CharacterAsset->AI;
        const float distance = (*destination - walker->transform->Position()).Length();
        if (distance < 1.0f || IsStuck(distance)) {
            ai.OverrideAI(false);
            if (walker->Move) {
                walker->Move->Stand();
            }
            if (walker->Anim) {
                walker->Anim->Run(0);
            }
            return true;
        }
        if (!ai.Pathfinder) {
            // It keeps to its own AI.
            lostItsWay = true;
            return true;
        }
        ai.OverrideAI(true);
        const Vector3 direction = Normalised(ai.Pathfinder->GetDirectionTo(*destination, nullptr, false, true));
        if (walker->Move) {
            walker->Move->Move(direction, speed);
        }
        return false;
    }
};

/// One object moved in a straight line, without physics.
struct MoveData : Travel {
    Ref<Transform> asset;

    /// `by` is from the mover's world position, on all three axes.
    void CalculateTargetPosition(ActionEnum action, Vector3 vector) {
        targetPosition = action == ActionEnum::by ? vector + asset->Position() : vector;
    }

    /// Moves `speed` units a second; true once within 0.2 of the destination or stuck, or when either is gone.
    bool Step(float speed, float deltaTime) {
        Transform* mover = asset.Get();
        const std::optional<Vector3> destination = Destination();
        if (!mover || !destination) {
            return true;
        }
        const Vector3 position = mover->Position();
        const float distance = (*destination - position).Length();
        if (distance < 0.2f || IsStuck(distance)) {
            return true;
        }
        mover->SetPosition(position + Normalised(*destination - position) * (deltaTime * speed));
        return false;
    }
};

// --- Walking: a character finds its path.

class BaseWalk : public TavrikActionNode {
public:
    enum Slots { Target, Specific };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        return Check() ? NodeStatus::Running : NodeStatus::Failure;
    }

    NodeStatus OnUpdate() override {
        if (!Check()) {
            return NodeStatus::Failure;
        }
        if (!built) {
            built = true;
            walkers.clear();
            for (const Ref<X_Asset>& each : SpecificExecutionHelper::GetAssetList(target, Bool(Specific))) {
                if (!each || !each->CharacterAsset || !each->CharacterAsset->AI) {
                    continue;
                }
                WalkData& walk = walkers.emplace_back();
                walk.asset = each;
                if (!Aim(walk)) {
                    return NodeStatus::Failure;
                }
            }
        }
        bool arrived = true;
        bool lost = false;
        const float speed = Speed();
        for (WalkData& walk : walkers) {
            arrived = walk.Step(speed) && arrived;
            lost = lost || walk.lostItsWay;
        }
        if (lost) {
            return NodeStatus::Failure;
        }
        return arrived ? NodeStatus::Success : NodeStatus::Running;
    }

    void OnEnd() override {
        // A walk ended early gives its characters back to their own AI.
        for (WalkData& walk : walkers) {
            if (walk.asset && walk.asset->CharacterAsset && walk.asset->CharacterAsset->AI) {
                walk.asset->CharacterAsset->AI->OverrideAI(false);
            }
        }
    }

    void Reset() override {
        TavrikActionNode::Reset();
        walkers.clear();
        built = false;
    }

protected:
    virtual bool CheckMore() = 0;
    virtual bool Aim(WalkData& walk) = 0;
    virtual float Speed() = 0;

    X_Asset* target = nullptr;

private:
    bool Check() {
        if (!AssetIn(Target, target)) {
            return false;
        }
        if (!target->CharacterAsset) {
            Validator().ShowMissingPart(*this, Target, "please reference a character.");
            return false;
        }
        if (!target->CharacterAsset->AI) {
            Validator().ShowMissingPart(*this, Target, "please reference another character.");
            return false;
        }
        return CheckMore();
    }

    std::vector<WalkData> walkers;
    bool built = false;
};

class WalkToObject : public BaseWalk {
public:
    enum Slots { Target, Specific, Object, SpeedSlot };

protected:
    bool CheckMore() override { return Validator().IsValidReference(*this, Object) && IsFinite(SpeedSlot); }
    bool Aim(WalkData& walk) override {
        walk.SetTargetTransform(TransformIn(*this, Object));
        return walk.targetTransform.IsAlive();
    }
    float Speed() override { return Float(SpeedSlot); }
};

class WalkToVector : public BaseWalk {
public:
    enum Slots { Target, Specific, Action, VectorSlot, SpeedSlot };

protected:
    bool CheckMore() override { return IsFinite(VectorSlot) && IsFinite(SpeedSlot); }
    bool Aim(WalkData& walk) override {
        walk.CalculateTargetPosition(static_cast<ActionEnum>(Int(Action)), Vector(VectorSlot));
        return true;
    }
    float Speed() override { return Float(SpeedSlot); }
};

// --- Moving: straight, no physics.

class BaseMoveToAction : public TavrikActionNode {
public:
    enum Slots { Target, Specific };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        return Check() ? NodeStatus::Running : NodeStatus::Failure;
    }

    NodeStatus OnUpdate() override {
        if (!Check()) {
            return NodeStatus::Failure;
        }
        if (!built) {
            built = true;
            for (const Ref<X_Asset>& each : SpecificExecutionHelper::GetAssetList(target, Bool(Specific))) {
                if (each) {
                    MoveData& move = movers.emplace_back();
                    move.asset = each->transform;
                    Aim(move);
                }
            }
        }
        const float speed = Speed();
        bool arrived = true;
        const float deltaTime = DeltaTime();
        for (MoveData& move : movers) {
            arrived = move.Step(speed, deltaTime) && arrived;
        }
        return arrived ? NodeStatus::Success : NodeStatus::Running;
    }

    void Reset() override {
        TavrikActionNode::Reset();
        movers.clear();
        built = false;
    }

protected:
    virtual bool CheckMore() = 0;
    virtual void Aim(MoveData& move) = 0;
    virtual float Speed() = 0;

private:
    bool Check() { return CheckMore() && AssetIn(Target, target); }

    X_Asset* target = nullptr;
    std::vector<MoveData> movers;
    bool built = false;
};

class MoveToObject : public BaseMoveToAction {
public:
    enum Slots { Target, Specific, Object, Seconds };

protected:
    bool CheckMore() override { return Validator().IsValidReference(*this, Object) && IsFinite(Seconds); }
    void Aim(MoveData& move) override { move.SetTargetTransform(TransformIn(*this, Object)); }
    float Speed() override { return Float(Seconds); }
};

class MoveToVector : public BaseMoveToAction {
public:
    enum Slots { Target, Specific, Action, VectorSlot, SpeedSlot };

protected:
    bool CheckMore() override { return IsFinite(VectorSlot) && IsFinite(SpeedSlot); }
    void Aim(MoveData& move) override {
        move.CalculateTargetPosition(static_cast<ActionEnum>(Int(Action)), Vector(VectorSlot));
    }
    float Speed() override { return Float(SpeedSlot); }
};

// --- Timed: rotation, scale and position over a number of seconds.

/// What a write of a transform reads: its pose, its flags, its watchers, its children and its parent.
template <class List>
void NameTransform(const Transform* transform, List& list) {
    if (transform) {
        const auto [begin, end] = transform->WrittenPart();
        list.Add(begin, end);
    }
}

/// The rotation of a level turn to that angle, as `Quaternion::Euler` makes it of {0, degrees, 0}. Copies of an asset
/// that run one graph turn in step, each to the angle of the one before it: the last rotation made is kept, and given
/// again for the same angle, bit for bit.
[[gnu::always_inline]] inline Quaternion LevelRotation(float degrees) {
    struct Last {
        std::uint32_t degrees = 0;
        bool isKnown = false;
        Quaternion rotation;
    };
    constinit thread_local Last last;
    const auto bits = std::bit_cast<std::uint32_t>(degrees);
    if (!last.isKnown || last.degrees != bits) {
        last = {bits, true, Quaternion::Euler({0, degrees, 0})};
    }
    return last.rotation;
}

// Each element keeps what its step reads on one line, its transform first.

/// One asset turned over time: from its angles when the element is made to its end's, each axis modulo 360.
struct RotationData {
    RotationData(Transform& transform, ActionEnum action, Vector3 rotation) : target(&transform) {
        const Vector3 start = PositiveAngles(transform.EulerAngles());
        const Vector3 end = action == ActionEnum::by ? start + rotation : rotation;
        startY = start.y;
        endY = end.y;
        const auto isSame = [](float a, float b) {
            return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
        };
        // Where an angle starts and ends the same, it is that at every step.
        const float x = AngleAt(start.x, end.x, 0);
        const float z = AngleAt(start.z, end.z, 0);
        if (isSame(start.x, 0) && isSame(start.z, 0) && isSame(end.x, 0) && isSame(end.z, 0)) {
            kind = Kind::Level;
        } else if (isSame(start.x, end.x) && isSame(start.z, end.z) && !(isSame(x, 0) && isSame(z, 0))) {
            // Tilted, and turned about y alone.
            kind = Kind::Tilted;
            new (&tilt) UprightTurns(x, z);
        } else {
            kind = Kind::Any;
            sides = {start.x, start.z, end.x, end.z};
        }
    }
    template <class List>
    void NameFetches(List& list) const {
        NameTransform(target.Get(), list);
    }
    /// At `t`, the share of the turn made, in [0, 1].
    [[gnu::always_inline]] void Step(float t) {
        Transform* transform = target.Get();
        if (!transform) {
            return;
        }
        const float y = AngleAt(startY, endY, t);
        if (kind == Kind::Level) {
            // A level turn's other two angles are +0 at every step, as they are at both ends.
            transform->TurnInStep(LevelRotation(y));
        } else if (kind == Kind::Tilted) {
            transform->TurnApartInStep(tilt.At(y));
        } else {
            transform->SetEulerAngles({AngleAt(sides.startX, sides.endX, t), y, AngleAt(sides.startZ, sides.endZ, t)});
        }
    }

    WatchedPointer<Transform> target;

private:
    enum class Kind : std::uint8_t { Level, Tilted, Any };
    struct Sides {
        float startX, startZ, endX, endZ;
    };

    static float AngleAt(float start, float end, float t) {
        // Within a turn the angle mostly lies in [0, 360) already, where the remainder is the angle itself.
        const float angle = start + (end - start) * t;
        return angle >= 0 && angle < 360 ? angle : std::fmod(angle, 360.f);
    }

    float startY;
    float endY;
    union {
        /// The other two angles at both ends, for a turn that changes them.
        Sides sides{};
        /// The other two angles' half-turns, for a turn about y alone that leaves them as they were.
        UprightTurns tilt;
    };
    Kind kind;
};

/// One asset scaled over time; `by` adds a share of the node's value to the local scale it started from.
struct ScaleData {
    ScaleData(Transform& transform, ActionEnum action, Vector3 value)
        : target(&transform),
          startScale(transform.LocalScale()),
          endScale(action == ActionEnum::by ? startScale + value : value) {}
    template <class List>
    void NameFetches(List& list) const {
        NameTransform(target.Get(), list);
    }
    void Step(float t) {
        if (Transform* transform = target.Get()) {
            transform->SetLocalScale(startScale + (endScale - startScale) * t);
        }
    }

    WatchedPointer<Transform> target;
    Vector3 startScale;
    Vector3 endScale;
};

/// One asset carried over time from its world position to `EndPosition`.
struct PositionData {
    PositionData(Transform& transform, ActionEnum action, Vector3 vector)
        : target(&transform), startPosition(transform.Position()) {
        CalculateEndPosition(action, vector);
    }
    void CalculateEndPosition(ActionEnum action, Vector3 vector) {
        EndPosition = action == ActionEnum::by ? startPosition + vector : vector;
    }
    template <class List>
    void NameFetches(List& list) const {
        NameTransform(target.Get(), list);
    }
    void Step(float t) {
        if (Transform* transform = target.Get()) {
            transform->SetPosition(startPosition + (EndPosition - startPosition) * t);
        }
    }

    WatchedPointer<Transform> target;
    Vector3 EndPosition;
    Vector3 startPosition;
};

/// What a timed node's update reads every tick, on two lines: its progress and seconds, what the check of its target
/// compares, and the element of a node that acts on one asset. Its quick way reads nothing else of the node.
template <class Data>
struct alignas(64) TimedTick {
    /// The count of objects' rewrites as its quick way was taken, when its target slot held the object that the
    /// check found last: while it stays the same, the slot holds that object still.
    std::uint64_t rewrites = 0;
    std::optional<float> progress;
    /// Known at the start, for a slot that holds a constant; a restored node reads the slot every time.
    std::optional<float> constantSeconds;
    bool hasOne = false;
    /// The asset that the target's object was found to be.
    WatchedPointer<X_Asset> asset;

    TimedTick() {}
    TimedTick(const TimedTick&) = delete;
    TimedTick& operator=(const TimedTick&) = delete;
    ~TimedTick() { Clear(); }

    /// The first element; null while there is none.
    Data* One() { return hasOne ? &one : nullptr; }
    const Data* One() const { return hasOne ? &one : nullptr; }
    void Make(Transform& transform, ActionEnum action, Vector3 value) {
        Clear();
        new (&one) Data(transform, action, value);
        hasOne = true;
    }
    void Clear() {
        if (std::exchange(hasOne, false)) {
            one.~Data();
        }
    }

private:
    /// The first element, on a line of its own while `hasOne`; the others follow apart.
    static_assert(sizeof(Data) <= 64, "what a step reads lies on one line");
    union {
        alignas(64) Data one;
    };
};

/// Rotation, scale or position over a number of seconds, for each asset of the switch.
template <class Data>
class BaseTimed : public TavrikActionNode {
public:
    enum Slots { Target, Specific, Action, Value, Seconds };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset) || !IsFinite(Value) || !IsFinite(Seconds)) {
            return NodeStatus::Failure;
        }
        // A constant of its own cannot change while it runs: it need not be looked at again.
        valueIsConstant = !VariableOf(Value);
        if (!VariableOf(Seconds)) {
            tick.constantSeconds = Float(Seconds);
        }
        return NodeStatus::Running;
    }

    NodeStatus OnUpdate() override {
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset) || (!valueIsConstant && !IsFinite(Value)) ||
            (!tick.constantSeconds && !IsFinite(Seconds))) {
            return NodeStatus::Failure;
        }
        if (!tick.progress) {
            tick.progress = 0;
            ClearElements();
            const auto action = static_cast<ActionEnum>(Int(Action));
            const Vector3 value = Vector(Value);
            if (Bool(Specific)) {
                // The switch's list of the asset alone, without making one.
                AddElement(*asset->transform, action, value);
            } else {
                for (const Ref<X_Asset>& each : SpecificExecutionHelper::GetAssetList(asset, false)) {
                    if (each) {
                        AddElement(*each->transform, action, value);
                    }
                }
            }
            NamesChanged();
        }
        *tick.progress += DeltaTime();
        const float seconds = tick.constantSeconds ? *tick.constantSeconds : Float(Seconds);
        const float t = Clamp01(*tick.progress / seconds);
        ForEachElement([t](Data& element) { element.Step(t); });
        return *tick.progress >= seconds ? NodeStatus::Success : NodeStatus::Running;
    }

    /// The transform that its one element writes, which lies apart from the graph.
    void NameFetches(FetchList& list) const override {
        if (tick.One() && more.empty()) {
            tick.One()->NameFetches(list);
        }
    }

    /// Acting on one asset, with constants of its own, once its element is made: while its target's value names the
    /// object that its check found last, which it does until a value that held an object is given another
    /// (ObjectRewrites), and that object and its asset are there, an update steps its element.
    QuickUpdate Quick() override {
        if (!tick.progress || !tick.One() || !more.empty() || !valueIsConstant || !tick.constantSeconds || !validator) {
            return {};
        }
        const Object* object = nullptr;
        X_Asset* asset = nullptr;
        const GraphValue* value = validator->Remembered(*this, Target, object, asset);
        // The element's transform ends with its object: it stands for the object in the quick way's check.
        const auto* owner = dynamic_cast<const SceneObject*>(object);
        if (!value || !owner || tick.One()->target.Get() != owner->transform) {
            return {};
        }
        tick.rewrites = ObjectRewrites::Count();
        tick.asset.Set(asset);
        QuickUpdate quick{&QuickStep, &tick};
        quick.reads.Add(&tick, &tick + 1);
        tick.One()->NameFetches(quick.reads);
        quick.reads.Finish();
        return quick;
    }

    void Reset() override {
        TavrikActionNode::Reset();
        tick.progress.reset();
        ClearElements();
        valueIsConstant = false;
        tick.constantSeconds.reset();
    }

protected:
    bool HasElements() const { return tick.One() != nullptr; }
    void AddElement(Transform& transform, ActionEnum action, Vector3 value) {
        if (!tick.One()) {
            tick.Make(transform, action, value);
        } else {
            more.emplace_back(transform, action, value);
        }
    }
    void ClearElements() {
        tick.Clear();
        more.clear();
    }
    template <class Action>
    void ForEachElement(Action action) {
        if (Data* one = tick.One()) {
            action(*one);
        }
        for (Data& element : more) {
            action(element);
        }
    }

    TimedTick<Data> tick;

private:
    /// An update that leaves it running: its check, its progress and its element's step, as OnUpdate's.
    static bool QuickStep(void* state, float seconds) {
        auto& at = *static_cast<TimedTick<Data>*>(state);
        if (at.rewrites != ObjectRewrites::Count() || !at.asset || !at.One() || !at.One()->target) {
            return false;
        }
        const float progress = *at.progress + seconds;
        // The update that ends it, or any other, is the node's own.
        if (!(progress < *at.constantSeconds)) {
            return false;
        }
        *at.progress = progress;
        at.One()->Step(Clamp01(progress / *at.constantSeconds));
        return true;
    }

    /// The elements after the first, for a switch of several assets.
    NodeVector<Data> more;
    bool valueIsConstant = false;
};

static_assert(sizeof(TimedTick<RotationData>) == 128 && sizeof(TimedTick<ScaleData>) == 128 &&
              sizeof(TimedTick<PositionData>) == 128);

using Rotate = BaseTimed<RotationData>;
using Scale = BaseTimed<ScaleData>;
using PositionToVector = BaseTimed<PositionData>;

/// The two older nodes act on their target alone, and keep their progress in the play save.
template <class Data, const char* RecordName>
class Obsolete : public BaseTimed<Data> {
public:
    enum Slots { Target, Action, Value, Seconds };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        return this->AssetIn(Target, asset) ? NodeStatus::Running : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        X_Asset* asset = nullptr;
        if (!this->AssetIn(Target, asset) || !this->IsFinite(Value) || !this->IsFinite(Seconds)) {
            return NodeStatus::Failure;
        }
        Fill(*asset);
        *this->tick.progress += this->DeltaTime();
        WriteNow();
        return *this->tick.progress >= this->Float(Seconds) ? NodeStatus::Success : NodeStatus::Running;
    }
    /// Its update reads its slots every time.
    QuickUpdate Quick() override { return {}; }
    void WriteRecord(Json& record) const override {
        Node::WriteRecord(record);
        record["Record"] = RecordName;
        record["progress"] = this->tick.progress.value_or(0.f);
    }
    void ApplyRecord(const Json& record) override {
        Node::ApplyRecord(record);
        X_Asset* asset = nullptr;
        if (this->AssetIn(Target, asset)) {
            Fill(*asset);
            const float saved = record.value("progress", 0.f);
            this->tick.progress = std::isfinite(saved) ? saved : 0;
            WriteNow();
        }
    }

private:
    void Fill(X_Asset& asset) {
        if (!this->tick.progress) {
            this->tick.progress = 0;
        }
        if (!this->HasElements()) {
            this->AddElement(*asset.transform, static_cast<ActionEnum>(this->Int(Action)), this->Vector(Value));
            this->NamesChanged();
        }
    }
    void WriteNow() {
        const float t = Clamp01(*this->tick.progress / this->Float(Seconds));
        this->ForEachElement([t](Data& element) { element.Step(t); });
    }
};

constexpr char RotateRecord[] = "RotateNodeSaveData";
constexpr char ScaleRecord[] = "ScaleNodeSaveData";
using RotateAsset = Obsolete<RotationData, RotateRecord>;
using ScaleObject = Obsolete<ScaleData, ScaleRecord>;

class LookAt : public TavrikActionNode {
public:
    enum Slots { Target, Specific, Object };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset) || !Validator().IsValidReference(*this, Object)) {
            return NodeStatus::Failure;
        }
        Transform* object = TransformIn(*this, Object);
        if (!object) {
            return NodeStatus::Failure;
        }
        SpecificExecutionHelper::Execute(
            asset,
            [object](X_Asset& each) {
                if (each.Transform) {
                    each.Transform->SetTargetRotation(object->Position() - each.transform->Position(), 1);
                }
            },
            Bool(Specific));
        return NodeStatus::Success;
    }
};

class AttachObject : public TavrikActionNode {
public:
    enum Slots { Object, Target, Position };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        if (!Validator().IsValidReference(*this, Target) || !Validator().IsValidReference(*this, Object) ||
            !IsFinite(Position)) {
            return NodeStatus::Failure;
        }
        Transform* object = TransformIn(*this, Object);
        Transform* parent = TransformIn(*this, Target);
        if (!object || !parent) {
            return NodeStatus::Failure;
        }
        // An object cannot hang below itself.
        for (const Transform* up = parent; up; up = up->Parent().Get()) {
            if (up == object) {
                return NodeStatus::Failure;
            }
        }
        object->SetParent(parent, Keep::WorldPose);
        object->SetLocalPosition(Vector(Position));
        return NodeStatus::Success;
    }
};

class DetachObject : public TavrikActionNode {
public:
    enum Slots { Target };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        if (!Validator().IsValidReference(*this, Target)) {
            return NodeStatus::Failure;
        }
        Transform* object = TransformIn(*this, Target);
        if (!object) {
            return NodeStatus::Failure;
        }
        object->SetParent(X_Assets::instance ? X_Assets::Transform().Get() : nullptr, Keep::WorldPose);
        return NodeStatus::Success;
    }
};

}  // namespace

void RegisterTransformNodes() {
    const auto walkSlots = [](bool toObject) {
        std::vector<SlotSpec> slots{ObjectSlot("Target"), BoolSlot("Specific")};
        if (toObject) {
            slots.insert(slots.end(), {ObjectSlot("Object"), FloatSlot("Speed")});
        } else {
            slots.insert(slots.end(), {EnumSlot("Action", "ActionEnum"), VectorSlot("Vector"), FloatSlot("Speed")});
        }
        return slots;
    };
    Add<WalkToObject>({"fed49bc07ef8edfb4067c0287f5df103", "WalkToObject", "Walk to Object", "Action",
                       "Icons/icon-walk", "Character finds and walks a path towards an object.",
                       "[Target] (specific [specific] ) walks toward [object] with [speed] speed"},
                      walkSlots(true));
    Add<WalkToVector>({"bfc678e91289238a7775f1bff036d687", "WalkToVector", "Walk to Vector", "Action",
                       "Icons/icon-walk", "Character finds and walks a path towards a vector.",
                       "[Target] (specific [specific] ) walks [action] [vector] with [speed] speed"},
                      walkSlots(false));
    Add<MoveToObject>({"83c88ac5850fe5e7f36e34e861786753", "MoveToObject", "Move to Object", "Action",
                       "Icons/icon-move", "Move an object towards another object.",
                       "Move [target] (specific [specific] ) towards [object] with [seconds] speed"},
                      {ObjectSlot("Target"), BoolSlot("Specific"), ObjectSlot("Object"), FloatSlot("Seconds")});
    Add<MoveToVector>({"babd0785c47151995c57d0cbf3bd08b3", "MoveToVector", "Move to Vector", "Action",
                       "Icons/icon-move", "Move an object towards a position on the scene.",
                       "Move [target] (specific [specific] ) [action] [vector] with [speed] speed"},
                      walkSlots(false));
    const auto timed = [](const char* value) {
        return std::vector<SlotSpec>{ObjectSlot("Target"), BoolSlot("Specific"), EnumSlot("Action", "ActionEnum"),
                                     VectorSlot(value), FloatSlot("Seconds")};
    };
    const auto obsolete = [](const char* value) {
        return std::vector<SlotSpec>{ObjectSlot("Target"), EnumSlot("Action", "ActionEnum"), VectorSlot(value),
                                     FloatSlot("Seconds")};
    };
    Add<Rotate>({"b004473832973b0d2fd864e5f3735066", "Rotate", "Rotate", "Action", "Icons/icon-rotate", "",
                 "Rotate [target] (specific [specific] ) [action] [rotation] degree in [seconds] seconds"},
                timed("Rotation"));
    Add<RotateAsset>(
        {"734bc2d32c852ae65d4288c2d24b31f5", "RotateAsset", "Rotate", "Action", "Icons/icon-rotate",
         "Set the rotation of an object.", "Rotate [target] [action] [rotation] degree in [seconds] seconds", true},
        obsolete("Rotation"));
    Add<Scale>({"2376ba2c44bae710f2cf452d6542c393", "Scale", "Scale", "Action", "Icons/icon-scale", "",
                "Scale [target] (specific [specific] ) [action] [vector] scale in [seconds] seconds"},
               timed("Vector"));
    Add<ScaleObject>(
        {"b5bd8243462559bf5db0e694ce8b4561", "ScaleObject", "Scale", "Action", "Icons/icon-scale",
         "Set the scale of an object.", "Scale [target] [action] [scale] scale in [seconds] seconds", true},
        obsolete("Scale"));
    Add<PositionToVector>({"cd97c44597bc5789b83e425bba0c21e1", "PositionToVector", "Position", "Action",
                           "Icons/icon-position", "Set the position of an object.",
                           "Position [target] (specific [specific] ) [action] [vector] in [seconds] seconds"},
                          timed("Vector"));
    Add<LookAt>({"ca4bc552a4acbc4157d327db264419fb", "LookAt", "Look at", "Action", "Icons/icon-visibility",
                 "Character object looks at an object.", "[Target] (specific [specific] ) looks at [object]"},
                {ObjectSlot("Target"), BoolSlot("Specific"), ObjectSlot("Object")});
    Add<AttachObject>({"392d0a3c216550e5d606810abe45a81c", "AttachObject", "Attach Object", "Action",
                       "Icons/icon-attach", "Attach an object to another object with an offset.",
                       "Attach [object] to [target] and set local position to [position]"},
                      {ObjectSlot("Object"), ObjectSlot("Target"), VectorSlot("Position")});
    Add<DetachObject>({"c2234be5b505c1d3f36b148e0e735ee9", "DetachObject", "Detach Object", "Action",
                       "Icons/icon-detach", "Detach an attached object.", "Detach [target]"},
                      {ObjectSlot("Target")});
}

}  // namespace tavrik::BehaviourNodes
