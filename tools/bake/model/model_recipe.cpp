/*
 * Builds a Model by running the lines of a recipe. ModelBuilder walks each block in order, handing
 * its Surroundings down by value, and RunCopies runs an indented block once for every matrix that
 * TakeCopies makes from the line's options. Shapes become faces on the current node, already
 * placed in the model's space. Order counts: a part or a skin has to stand before the lines that
 * use it, while poses and clips are put aside and read once the whole model stands.
 */
#include "tools/bake/model/model_recipe.h"

#include "tools/bake/model/clip_recipe.h"
#include "tools/bake/model/shape_recipe.h"

namespace tavrik::bake {
namespace {

// Parts and includes can reach themselves again, and only this limit ends that.
constexpr int DeepestNesting = 32;

/// What a line inherits from the lines around it.
struct Surroundings {
    Matrix4 matrix;
    int node = 0;
    int depth = 0;
    Variables variables;
};

Matrix4 Moved(Vector3 offset) {
    return Placement{offset}.ToMatrix();
}

/// One matrix for each copy that the line asks for. `base` is the height that `on=` stands on.
std::vector<Matrix4> TakeCopies(Statement& statement, float base = 0) {
    const auto on = statement.TakeOption("on");
    const Placement placement{on ? statement.ToVector(*on) : statement.TakeVector("at", {}),
                              Quaternion::Euler(statement.TakeVector("turn", {})),
                              statement.TakeVector("scale", Vector3::One)};
    // The shape's foot is brought to height 0 before scaling and turning. A foot at -0.5 with
    // scale 2 and "on" at height 1 goes to 0, stays there, and lands at 1.
    std::vector<Matrix4> copies{placement.ToMatrix() * Moved({0, on ? -base : 0, 0})};
    // The count includes the copies already there, and each new matrix is applied outside the old
    // ones. The size is noted first because the list grows in the loop. So repeat 3, then ring 4,
    // then one mirror letter give 3, 12 and 24 copies.
    const auto multiply = [&](int count, const auto& matrixFor) {
        const size_t before = copies.size();
        for (int i = 1; i < count; ++i) {
            for (size_t copy = 0; copy < before; ++copy) {
                copies.push_back(matrixFor(float(i)) * copies[copy]);
            }
        }
    };
    const Vector3 step = statement.TakeVector("step", {});
    multiply(statement.TakeCount("repeat", 1, 1, 64), [&](float i) { return Moved(step * i); });
    // The turns go about the origin of the surrounding block, so a ring needs an offset to spread
    // out. Four copies stand at 0, 90, 180 and 270 degrees.
    for (const auto& [name, axis] : {std::pair{"ring", Vector3::Up}, std::pair{"fan", Vector3::Forward}}) {
        const int count = statement.TakeCount(name, 1, 1, 64);
        multiply(count, [&](float i) {
            return Placement{.rotation = Quaternion::AngleAxis(360 * i / float(count), axis)}.ToMatrix();
        });
    }
    // Each letter doubles what is there, so "xz" fills four quarters.
    for (const char axis : statement.TakeOption("mirror").value_or("")) {
        if (axis < 'x' || axis > 'z') {
            statement.Fail("mirror takes the letters x, y and z");
        }
        Placement mirror;
        mirror.scale[axis - 'x'] = -1;
        multiply(2, [&](float) { return mirror.ToMatrix(); });
    }
    return copies;
}

class ModelBuilder {
public:
    explicit ModelBuilder(const Cookbook& cookbook) : cookbook(cookbook) {}

    // Can be called once, as the model is moved out. Lines are kept by pointer in parts and
    // motions, so the recipes have to outlive the builder.
    Model Build(const Recipe& recipe) {
        Run(recipe, {});
        ClipReader clips(model, cookbook);
        for (const auto& [line, variables] : motions) {
            clips.Read(*line, variables);
        }
        return std::move(model);
    }

private:
    void Run(const Recipe& lines, Surroundings around) {
        for (const Line& line : lines) {
            if (around.depth > DeepestNesting) {
                line.Fail("a part or a recipe includes itself");
            }
            const std::string& command = line.Command();
            if (command == "part") {
                parts[Statement(line, cookbook, around.variables).TakeValue("a name")] = &line;
            } else if (command == "pose" || command == "clip") {
                // The variables are copied as they are at this line, so later changes do not reach
                // the clip.
                motions.emplace_back(&line, around.variables);
            } else if (!DescribesAsset(line)) {
                Statement statement(line, cookbook, around.variables);
                Run(statement, around);
                statement.Finish();
            }
        }
    }

    void Run(Statement& statement, Surroundings& around) {
        const std::string& command = statement.line.Command();
        if (command == "group") {
            RunCopies(statement.line.body, TakeCopies(statement), around);
        } else if (command == "node" || command == "bone") {
            OpenNode(statement, around);
        } else if (!statement.line.body.empty()) {
            statement.line.body.front().Fail("nothing can be indented below " + command);
        } else if (IsShapeCommand(command)) {
            AddPiece(statement, around);
        } else if (command == "collider") {
            AddCollider(statement, around);
        } else if (command == "child") {
            AddChild(statement, around);
        } else if (command == "animator") {
            model.animator = statement.TakeValue("a name");
        } else if (command == "skin") {
            AddSkin(statement);
        } else if (command == "let") {
            // Writes through the reference into the block's own copy, which the following lines
            // see.
            for (const auto& [name, value] : statement.TakeAllOptions()) {
                around.variables[name] = value;
            }
        } else if (command == "include") {
            statement.TakeValue("a name");
            RunCopies(cookbook.Included(statement.line), TakeCopies(statement), around);
        } else {
            // Comes last, so a part named like a command is never reached.
            UsePart(statement, around);
        }
    }

    void RunCopies(const Recipe& lines, const std::vector<Matrix4>& copies, const Surroundings& around) {
        for (const Matrix4& copy : copies) {
            Run(lines, {around.matrix * copy, around.node, around.depth + 1, around.variables});
        }
    }

    // The part's own options are its parameters with their defaults, and the using line may
    // override each. The body also sees the caller's other variables, but what it sets does not
    // flow back.
    void UsePart(Statement& statement, Surroundings around) {
        const auto found = parts.find(statement.line.Command());
        if (found == parts.end()) {
            statement.Fail("'" + statement.line.Command() + "' is no command and no part");
        }
        const Line& part = *found->second;
        for (const auto& [name, fallback] : Statement(part, cookbook, around.variables).TakeAllOptions()) {
            around.variables[name] = statement.TakeOption(name).value_or(fallback);
        }
        RunCopies(part.body, TakeCopies(statement), around);
    }

    // With a pivot the node is new, without one an existing node is opened again; any other
    // combination fails. Under a mirroring matrix the name changes sides, so a mirrored group
    // around "LeftArm" makes "RightArm" as well.
    void OpenNode(Statement& statement, Surroundings around) {
        std::string name = statement.TakeValue("a name");
        name = IsMirroring(around.matrix) ? OppositeName(name) : name;
        const auto pivot = statement.TakeOption("pivot");
        if (model.FindNode(name).has_value() == pivot.has_value()) {
            statement.Fail(pivot ? "there is already a node '" + name + "'" : "the new '" + name + "' needs a pivot");
        }
        if (pivot) {
            // The parent is already in the list, which keeps parents ahead of their children.
            model.nodes.push_back({name, around.node, around.matrix.TransformPoint(statement.ToVector(*pivot)),
                                   Quaternion::Euler(statement.TakeVector("turn", {})),
                                   statement.line.Command() == "bone"});
        }
        around.node = *model.FindNode(name);
        // The body keeps the surrounding space: its coordinates do not count from the pivot.
        RunCopies(statement.line.body, {Matrix4{}}, around);
    }

    void AddPiece(Statement& statement, const Surroundings& around) {
        const Piece piece = TakePiece(statement);
        // Checking the first skin covers them all, since AddSkin holds them to one size.
        if (piece.finish == Finish::Skin && (model.skins.empty() || piece.skinSlot >= int(model.skins[0].size()))) {
            statement.Fail("no skin line above gives this slot a colour");
        }
        const Bounds bounds = BoundsOf(piece.shape);
        std::vector<Face> faces(piece.shape.size(),
                                {.node = around.node, .finish = piece.finish, .skinSlot = piece.skinSlot});
        for (const Matrix4& copy : TakeCopies(statement, bounds.Min().y)) {
            const Matrix4 matrix = around.matrix * copy, toOwn = matrix.Inverse();
            Shape placed = piece.shape;
            Transform(placed, matrix);
            for (size_t i = 0; i < faces.size(); ++i) {
                faces[i].corners = placed[i];
                for (int corner = 0; corner < 3; ++corner) {
                    // The height is read back in the shape's own space, so the gradient turns with
                    // the shape, and from the placed corner, so the colour fits whatever order
                    // Transform leaves. From -0.5 to 0.5, a corner at 0 gets the even mix.
                    const float height = toOwn.TransformPoint(placed[i][corner].position).y;
                    faces[i].colors[corner] =
                        Lerp(piece.bottom, piece.top, InverseLerp(bounds.Min().y, bounds.Max().y, height));
                }
            }
            model.faces.insert(model.faces.end(), faces.begin(), faces.end());
            if (piece.isSolid) {
                AddSolid(matrix, bounds);
            }
        }
    }

    void AddCollider(Statement& statement, const Surroundings& around) {
        model.collides = !statement.TakeFlag("none");
        if (!model.collides) {
            return;
        }
        // The box is centred on the origin, so its foot lies half its height below.
        const Bounds box = Bounds::FromSize({}, statement.ToVector(statement.TakeValue("a size")));
        for (const Matrix4& copy : TakeCopies(statement, box.Min().y)) {
            AddSolid(around.matrix * copy, box);
        }
    }

    // The lengths of the transformed axes give the scale, and being positive they turn a mirrored
    // box into an ordinary one. A 1 by 3 by 1 box under a scale of 2 along x becomes 2 by 3 by 1.
    void AddSolid(const Matrix4& matrix, const Bounds& box) {
        const Vector3 right = matrix.TransformVector(Vector3::Right), up = matrix.TransformVector(Vector3::Up),
                      forward = matrix.TransformVector(Vector3::Forward);
        model.solids.push_back({matrix.TransformPoint(box.center), Quaternion::LookRotation(forward, up),
                                box.Size() * Vector3{right.Length(), up.Length(), forward.Length()}});
    }

    void AddChild(Statement& statement, const Surroundings& around) {
        if (around.depth > 0) {
            statement.Fail("a child stands unindented in its parent's own file, and has no children itself");
        }
        const std::string slug = statement.TakeValue("a slug");
        for (const Matrix4& copy : TakeCopies(statement)) {
            // A builder of its own keeps the child's nodes, parts and skins out of this model.
            // Starting at depth 1 makes a "child" line inside it fail. The faces come out placed
            // by the copy and painted, at rest.
            ModelBuilder builder(cookbook);
            builder.Run(cookbook.Included(statement.line), {.matrix = copy, .depth = 1});
            ChildAsset child{.slug = slug, .faces = builder.model.Posed({})};
            copy.Decompose(child.placement.position, child.placement.rotation, child.placement.scale);
            model.children.push_back(std::move(child));
        }
    }

    // Takes one to SkinSlots colours.
    void AddSkin(Statement& statement) {
        Skin skin;
        do {
            skin.push_back(statement.ToColor(statement.TakeValue("colours")));
        } while (statement.HasValue() && skin.size() < SkinSlots);
        if (!model.skins.empty() && skin.size() != model.skins.front().size()) {
            statement.Fail("every skin needs the same number of colours");
        }
        model.skins.push_back(skin);
    }

    const Cookbook& cookbook;
    Model model;
    std::map<std::string, const Line*> parts;
    std::vector<std::pair<const Line*, Variables>> motions;
};

}  // namespace

Model BuildModel(const Recipe& recipe, const Cookbook& cookbook) {
    return ModelBuilder(cookbook).Build(recipe);
}

// Run passes over these lines, which would otherwise be looked up as parts.
bool DescribesAsset(const Line& line) {
    static const std::set<std::string> Commands{"title", "about",   "tags", "category", "base",    "needs",   "item",
                                                "pack",  "shipped", "icon", "adlocked", "premium", "tutorial"};
    return Commands.contains(line.Command());
}

}  // namespace tavrik::bake
