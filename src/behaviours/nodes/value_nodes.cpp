/*
 * Blackboard nodes that read their slots, compute a value and write it back to a slot of the same
 * node. They share a base whose start call runs the node's work once and turns its bool into
 * Success or Failure, so a node finishes in the call that starts it. Slots are addressed by index
 * through a small enumeration in each class, which has to agree with the slot list given at
 * registration. A failed check returns before the write, so the blackboard keeps its old value.
 */
#include <array>
#include <cmath>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_asset.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

// Computing with the blackboard: numbers, vectors, random values, texts, distances and aim.
namespace tavrik::BehaviourNodes {
namespace {

// The order is a contract: the number held by the operator slot indexes the table in
// `Math::Executors`, so a new member needs an operation at the same position there.
enum class MathOperator { add, subtract, multiply, divide, modulo, absolute, log, squareRoot, powerOfTwo };
// The nodes below use the number itself as the vector index, so x, y and z must stay 0, 1 and 2.
enum class VectorElement { x, y, z };
enum class StringModifier { before, after };

/// One arithmetic operator of the Math node.
class IMathOperationExecutor {
public:
    virtual ~IMathOperationExecutor() = default;
    virtual float Execute(float a, float b) const = 0;
};

class AddOperation : public IMathOperationExecutor {
public:
    float Execute(float a, float b) const override { return a + b; }
};

class SubtractOperation : public IMathOperationExecutor {
public:
    float Execute(float a, float b) const override { return a - b; }
};

class MultiplyOperation : public IMathOperationExecutor {
public:
    float Execute(float a, float b) const override { return a * b; }
};

/// A division by zero gives an infinity, or not-a-number for zero by zero.
class DivideOperation : public IMathOperationExecutor {
public:
    float Execute(float a, float b) const override { return a / b; }
};

/// Takes the sign of `b`.
class ModuloOperation : public IMathOperationExecutor {
public:
    float Execute(float a, float b) const override { return a - std::floor(a / b) * b; }
};

// The one-operand operators work on `b`.
class AbsoluteOperation : public IMathOperationExecutor {
public:
    float Execute(float, float b) const override { return std::abs(b); }
};

// Natural logarithm. Zero gives minus infinity and a negative number gives not-a-number; neither
// makes the node fail.
class LogOperation : public IMathOperationExecutor {
public:
    float Execute(float, float b) const override { return std::log(b); }
};

// A negative `b` gives not-a-number.
class SquareRootOperation : public IMathOperationExecutor {
public:
    float Execute(float, float b) const override { return std::sqrt(b); }
};

// Squares `b`, so 3 gives 9; it does not raise two to a power.
class PowerOfTwoOperation : public IMathOperationExecutor {
public:
    float Execute(float, float b) const override { return b * b; }
};

/// Instant: the work is done in the start call.
class ValueNode : public TavrikActionNode {
public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        return Run() ? NodeStatus::Success : NodeStatus::Failure;
    }

protected:
    // Returns false when an input can't be used, which the start call reports as Failure.
    virtual bool Run() = 0;
};

// Slot A is both the left operand and the destination: with A = 7, subtract and B = 2, A becomes
// 5. The one-operand operators ignore the old A and overwrite it, so absolute with B = -4 leaves 4
// in A.
class Math : public ValueNode {
    enum Slots { A, Operator, B };

    /// The operations hold nothing, so every Math node shares one of each, and the table of them: a node then takes
    /// no line of its own for it.
    static const std::array<const IMathOperationExecutor*, 9>& Executors() {
        static const AddOperation add;
        static const SubtractOperation subtract;
        static const MultiplyOperation multiply;
        static const DivideOperation divide;
        static const ModuloOperation modulo;
        static const AbsoluteOperation absolute;
        static const LogOperation log;
        static const SquareRootOperation squareRoot;
        static const PowerOfTwoOperation powerOfTwo;
        /// Indexed by `MathOperator`.
        static const std::array<const IMathOperationExecutor*, 9> executors{
            &add, &subtract, &multiply, &divide, &modulo, &absolute, &log, &squareRoot, &powerOfTwo};
        return executors;
    }

    bool Run() override {
        const int op = Int(Operator);
        const auto& executors = Executors();
        // The operator comes from the graph as a plain integer, so it is checked before it is used
        // as an index.
        if (op < 0 || op >= static_cast<int>(executors.size())) {
            return false;
        }
        // Arithmetic never fails: a division by zero writes an infinity, which the nodes that use it refuse.
        Write(A, executors[static_cast<std::size_t>(op)]->Execute(Float(A), Float(B)));
        return true;
    }
};

// Accumulates in place: an old vector of (1, 2, 3) and a new one of (0, 1, 0) leave (1, 3, 3) in
// the old slot, and the new slot is only read.
class AddVector : public ValueNode {
    enum Slots { NewVector, OldVector };
    bool Run() override {
        Write(OldVector, Vector(OldVector) + Vector(NewVector));
        return true;
    }
};

// Replaces one component and keeps the other two: element 1 with value 9 turns (1, 2, 3) into (1,
// 9, 3).
class ChangeVectorElement : public ValueNode {
    enum Slots { VectorSlot, Element, Value };
    bool Run() override {
        const int element = Int(Element);
        if (element < 0 || element > 2) {
            return false;
        }
        // The change is made on a local copy, so nothing reaches the blackboard until the write
        // below.
        Vector3 vector = Vector(VectorSlot);
        vector[element] = Float(Value);
        Write(VectorSlot, vector);
        return true;
    }
};

// The reverse of `ChangeVectorElement`, with the same slot order: here the value slot is the
// destination and the vector is left alone. Element 2 of (1, 2, 3) writes 3.
class GetVectorElement : public ValueNode {
    enum Slots { VectorSlot, Element, Value };
    bool Run() override {
        const int element = Int(Element);
        if (element < 0 || element > 2) {
            return false;
        }
        Write(Value, Vector(VectorSlot)[element]);
        return true;
    }
};

// Scales in place, so running it twice with a scale of 2 multiplies the vector by 4. A negative
// scale turns the direction round.
class MultiplyVector : public ValueNode {
    enum Slots { VectorSlot, Scale };
    bool Run() override {
        Write(VectorSlot, Vector(VectorSlot) * Float(Scale));
        return true;
    }
};

// Accepts the limits in either order, so that `Random::Range` gets the smaller one first: 5 and 2
// become a draw between 2 and 5.
float Between(float from, float to) {
    return from <= to ? Random::Range(from, to) : Random::Range(to, from);
}

class SetRandom : public ValueNode {
    enum Slots { Value, From, To };
    bool Run() override {
        Write(Value, Between(Float(From), Float(To)));
        return true;
    }
};

// Draws the three components independently, so the result lies in the box spanned by the two
// corners, not on the line between them. Limits are ordered per axis: from (0, 5, 0) to (1, 2, 0),
// y is drawn between 2 and 5.
class SetRandomVector : public ValueNode {
    enum Slots { Value, From, To };
    bool Run() override {
        const Vector3 from = Vector(From), to = Vector(To);
        const float x = Between(from.x, to.x);
        const float y = Between(from.y, to.y);
        const float z = Between(from.z, to.z);
        Write(Value, Vector3{x, y, z});
        return true;
    }
};

class AddToString : public ValueNode {
    enum Slots { Modifier, ModifierString, String };
    bool Run() override {
        // Both texts are copied before the write, so the node also works when the two slots name
        // the same variable.
        const std::string text = Text(String), modifier = Text(ModifierString);
        switch (static_cast<StringModifier>(Int(Modifier))) {
            case StringModifier::before:
                Write(String, modifier + text);
                break;
            case StringModifier::after:
                Write(String, text + modifier);
                break;
            // An unknown modifier writes the text back unchanged, and the node still succeeds.
            default:
                Write(String, text);
        }
        return true;
    }
};

// An object that carries an `X_Asset` becomes that asset's name; other values, including objects
// without one, go through `ValueText`.
class ConvertToString : public ValueNode {
    enum Slots { VariableSlot, String };
    bool Run() override {
        if (!Validator().IsValidReference(*this, VariableSlot)) {
            return false;
        }
        // The cast gives null both for an empty pointer and for an object of another kind, and
        // both then fall through to `ValueText`.
        const auto* object = dynamic_cast<const SceneObject*>(ObjectIn(VariableSlot));
        const X_Asset* asset = object ? object->GetComponent<X_Asset>().Get() : nullptr;
        Write(String, asset ? asset->Name : ValueText(Read(VariableSlot)));
        return true;
    }
};

// Null when the slot holds no scene object, so callers must check the result.
const Transform* PlaceOf(const Node& node, int slot) {
    const auto* object = dynamic_cast<const SceneObject*>(node.ObjectIn(slot));
    return object ? object->transform : nullptr;
}

// Writes the straight-line distance between the two positions: (0, 0, 0) and (3, 0, 4) give 5.
class SaveDistance : public ValueNode {
    enum Slots { Target, Object, VariableSlot };
    bool Run() override {
        // The target is validated first, and when it fails the object is not looked at.
        if (!Validator().IsValidReference(*this, Target) || !Validator().IsValidReference(*this, Object)) {
            return false;
        }
        const Transform* a = PlaceOf(*this, Target);
        const Transform* b = PlaceOf(*this, Object);
        // A reference can pass validation and still be something without a place in the scene,
        // which would leave a null transform here.
        if (!a || !b) {
            return false;
        }
        Write(VariableSlot, Distance(a->Position(), b->Position()));
        return true;
    }
};

// Characters give the direction of their aim ray, which can differ from where their body faces;
// other assets give their forward direction.
class SaveAimDirection : public ValueNode {
    enum Slots { Target, VectorSlot };
    bool Run() override {
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return false;
        }
        if (asset->FactionAsset) {
            const Vector3 direction = asset->FactionAsset->GetAimRay().direction;
            const float length = direction.Length();
            // Scales to length 1, so (0, 0, 5) is saved as (0, 0, 1). A direction too short to
            // divide by is replaced by a default vector, which keeps infinities and not-a-number
            // out of the blackboard.
            Write(VectorSlot, length > 0.00001f ? direction / length : Vector3{});
        } else {
            Write(VectorSlot, asset->transform->Forward());
        }
        return true;
    }
};

}  // namespace

// Makes the nodes known to the graph system. Each slot list must keep the order of the class's
// `Slots` enumeration, because the node reads by position; swapping two entries here would make it
// read the wrong variable. An `EnumSlot` refers to its enumeration by the name registered above
// the nodes, so the two strings have to match.
void RegisterValueNodes() {
    GraphEnums::Register<MathOperator>("MathOperator");
    GraphEnums::Register<VectorElement>("VectorElement");
    GraphEnums::Register<StringModifier>("StringModifier");
    Add<Math>({"d362dd155da38d0e5c62e1adc65331c8", "Math", "Math", "Logic", "Icons/icon-math",
               "Calculate two floats between multiple operators.", "Calculate [a] [operator] [b]"},
              {FloatSlot("A"), EnumSlot("Operator", "MathOperator"), FloatSlot("B")});
    Add<AddVector>({"c7309ed8fad3e62f4466eedcefa07ce4", "AddVector", "Add Vector", "Logic", "Icons/icon-vector-3",
                    "Update a Vector by adding a new Vector.", "Adds [newVector] to the vector [oldVector]"},
                   {VectorSlot("NewVector"), VectorSlot("OldVector")});
    Add<ChangeVectorElement>({"e2ebf2a9c77568288a05c1e6683204e9", "ChangeVectorElement", "Set Vector Element", "Logic",
                              "Icons/icon-vector-3", "Sets a specific direction (X, Y or Z) in a Vector.",
                              "Set [vector] [element] to [value]"},
                             {VectorSlot("Vector"), EnumSlot("Element", "VectorElement"), FloatSlot("Value")});
    Add<GetVectorElement>(
        {"5c0f46e68db226ae7f5b21d644b862df", "GetVectorElement", "Get Vector Element", "Logic", "Icons/icon-vector-3",
         "Get and store a specific direction (X, Y or Z) of a Vector.", "Get [vector] [element] into [value]"},
        {VectorSlot("Vector"), EnumSlot("Element", "VectorElement"), FloatSlot("Value")});
    Add<MultiplyVector>({"4e143a1a8c913853b53ef17af78e1b76", "MultiplyVector", "Multiply Vector", "Logic",
                         "Icons/icon-vector-3", "Multiply and scale a Vector.", "Multiply [vector] by [scale]"},
                        {VectorSlot("Vector"), FloatSlot("Scale")});
    Add<SetRandom>({"8c74786f977e9dea297b24c0426106de", "SetRandom", "Random Float", "Logic", "Icons/icon-random",
                    "Set a random range on a float.", "Randomize [value] from [from] to [to]"},
                   {FloatSlot("Value"), FloatSlot("From"), FloatSlot("To")});
    Add<SetRandomVector>(
        {"fef1aa39676856e45521eb24eca5ba9f", "SetRandomVector", "Random Vector", "Logic", "Icons/icon-random",
         "Set a random range on a Vector.", "Randomize [value] from [from] to [to]"},
        {VectorSlot("Value"), VectorSlot("From"), VectorSlot("To")});
    Add<AddToString>({"6e98bb57b833aa5b6d3dff83c4dbb0bb", "AddToString", "Add to Text", "Logic", "Icons/icon-text",
                      "Add Text before/after another Text.", "Add [modifierString] [modifier] to [string]"},
                     {EnumSlot("Modifier", "StringModifier"), TextSlot("ModifierString"), TextSlot("String")});
    Add<ConvertToString>(
        {"21e32dccaeb619c59c3cefc7805ba06e", "ConvertToString", "Convert to Text", "Logic", "Icons/icon-text",
         "Convert any variable into text to display.", "Convert [variable] into [string]"},
        {AnySlot("Variable"), TextSlot("String")});
    Add<SaveDistance>({"9d121088611c1cca22ae968471faae94", "SaveDistance", "Save Distance", "Logic",
                       "Icons/icon-distance", "Check and save the distance between two objects.",
                       "Saves the distance between [target] and [object] on [variable]"},
                      {ObjectSlot("Target"), ObjectSlot("Object"), FloatSlot("Variable")});
    Add<SaveAimDirection>(
        {"d0d2be143c32be0cc09381a0ac2a80ef", "SaveAimDirection", "Save Aim Direction", "Logic", "Icons/icon-onaim",
         "Save the aim direction of an object as a Vector.", "Save aim direction of [target] on [vector]"},
        {ObjectSlot("Target"), VectorSlot("Vector")});
}

}  // namespace tavrik::BehaviourNodes
