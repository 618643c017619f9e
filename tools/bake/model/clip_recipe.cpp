/*
 * Turns `pose` and `clip` lines into named poses and into the clips of a model. Read handles one
 * line at a time and keeps each pose in `poses`, where later lines find it by name, so a pose must
 * be read before its use. Both kinds of line, and each key inside a clip, get their node values
 * from TakePose, which layers named poses, then single settings through Set, then an optional
 * flip. A pose holds one entry per node, in the order of model.nodes.
 */
#include "tools/bake/model/clip_recipe.h"

namespace tavrik::bake {
namespace {

// Mirrors left to right, across the plane x = 0: a turn of (10, 20, 30) becomes (10, -20, -30),
// and a move of (1, 2, 3) becomes (-1, 2, 3). Doing it twice gives the first pose back.
NodePose Mirrored(const NodePose& pose) {
    return {pose.turn * Vector3{1, -1, -1}, pose.move * Vector3{-1, 1, 1}, pose.scale};
}

}  // namespace

void ClipReader::Read(const Line& line, const Variables& variables) {
    Statement statement(line, cookbook, variables);
    if (line.Command() == "pose") {
        const std::string name = statement.TakeValue("a name");
        // The right side is evaluated first, so a pose may build on the earlier one of its own
        // name, and a failure leaves that one in place.
        poses[name] = TakePose(statement);
    } else {
        ReadClip(statement, variables);
    }
    statement.Finish();
}

void ClipReader::ReadClip(Statement& statement, const Variables& variables) {
    // Braces fix the order of evaluation, so the name is taken before the length.
    Clip clip{.name = statement.TakeValue("a name"),
              .length = statement.ToNumber(statement.TakeValue("a length")),
              .loops = statement.TakeFlag("loop"),
              .isLinear = statement.TakeFlag("linear")};
    for (const Line& line : statement.line.body) {
        Statement entry(line, cookbook, variables);
        const float time = entry.ToNumber(entry.TakeValue("a time"));
        if (time < 0 || time > clip.length) {
            line.Fail("the time lies outside the clip");
        }
        if (line.Command() == "event") {
            clip.events.push_back({time, entry.TakeValue("a name")});
        } else if (line.Command() != "key") {
            line.Fail("a clip holds only keys and events");
        } else if (clip.keys.empty() ? time != 0 : time <= clip.keys.back().time) {
            line.Fail("keys start at 0 and go forward in time");
        } else {
            clip.keys.push_back({time, TakePose(entry)});
        }
        entry.Finish();
    }
    // Must come before the use of keys.back(), which needs a key to exist.
    if (clip.keys.empty() || clip.length <= 0) {
        statement.Fail("a clip needs a length and a key");
    }
    // Makes the keys reach the end. With length 1 and keys at 0 and 0.6, a key is added at 1: a
    // loop returns to the pose of key 0, another clip holds that of 0.6.
    if (clip.keys.back().time < clip.length) {
        clip.keys.push_back({clip.length, (clip.loops ? clip.keys.front() : clip.keys.back()).pose});
    }
    std::erase_if(model.clips, [&](const Clip& other) { return other.name == clip.name; });
    model.clips.push_back(std::move(clip));
}

Pose ClipReader::TakePose(Statement& statement) const {
    const bool isFlipped = statement.TakeFlag("flip");
    // Nodes added to the model after a pose was stored would leave that pose too short for the
    // loop below.
    Pose pose(model.nodes.size());
    while (statement.HasValue()) {
        const std::string name = statement.TakeValue("a pose");
        const auto found = poses.find(name);
        if (found == poses.end()) {
            statement.Fail("unknown pose '" + name + "'");
        }
        for (size_t node = 0; node < pose.size(); ++node) {
            // A later pose replaces a node's whole entry, not single channels. An entry equal to
            // the default counts as unset and lets the earlier one show.
            pose[node] = found->second[node] == NodePose{} ? pose[node] : found->second[node];
        }
    }
    for (const auto& setting : statement.TakeAllOptions()) {
        Set(pose, statement, setting);
    }
    // The flip comes last, so it mirrors the named poses and the settings together.
    return isFlipped ? Flipped(pose) : pose;
}

void ClipReader::Set(Pose& pose, const Statement& statement, const Statement::Option& setting) const {
    const auto& [target, text] = setting;
    const std::string name = target.substr(0, target.find('.')), channel = target.substr(name.size());
    // An exact name wins. Otherwise "Arm" stands for the pair: LeftArm is set here and RightArm
    // gets the mirror image below.
    const auto exact = model.FindNode(name);
    const auto node = exact ? exact : model.FindNode("Left" + name);
    if (!node) {
        statement.Fail("unknown node '" + name + "'");
    }
    const Vector3 value = statement.ToVector(text);
    // A single number is a turn about the x axis or a move upwards.
    const bool isOneNumber = text.find(',') == text.npos;
    if (channel.empty()) {
        pose[*node].turn = isOneNumber ? value * Vector3::Right : value;
    } else if (channel == ".move") {
        pose[*node].move = isOneNumber ? value * Vector3::Up : value;
    } else if (channel == ".scale") {
        pose[*node].scale = value;
    } else {
        statement.Fail("a node has .move and .scale, but no " + channel);
    }
    // Copies the left node's whole entry, so what was set on the right node before is lost.
    if (const auto right = model.FindNode("Right" + name); right && !exact) {
        pose[*right] = Mirrored(pose[*node]);
    }
}

Pose ClipReader::Flipped(const Pose& pose) const {
    Pose flipped;
    for (size_t node = 0; node < pose.size(); ++node) {
        // Reads from `pose` and writes to a new list, since swapping in place would read sides
        // already replaced. A node without an opposite is mirrored where it stands.
        flipped.push_back(Mirrored(pose[model.FindNode(OppositeName(model.nodes[node].name)).value_or(node)]));
    }
    return flipped;
}

}  // namespace tavrik::bake
