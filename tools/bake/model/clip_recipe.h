#pragma once

#include "tools/bake/model/model.h"
#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {

/// Reads `pose` and `clip` lines for a model whose nodes are all known.
class ClipReader {
public:
    ClipReader(Model& model, const Cookbook& cookbook) : model(model), cookbook(cookbook) {}

    /// A later pose or clip replaces an earlier one of its name.
    void Read(const Line& line, const Variables& variables);

private:
    void ReadClip(Statement& statement, const Variables& variables);
    Pose TakePose(Statement& statement) const;
    void Set(Pose& pose, const Statement& statement, const Statement::Option& setting) const;
    Pose Flipped(const Pose& pose) const;

    Model& model;
    const Cookbook& cookbook;
    std::map<std::string, Pose> poses;
};

}  // namespace tavrik::bake
