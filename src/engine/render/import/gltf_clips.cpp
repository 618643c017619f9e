/*
 * Turns the animations of a glTF file into clips, one for each animation and in the same order.
 * Each channel that moves a known node becomes a track: its times and values are read and checked,
 * splines are cut into straight stretches, and the values are then turned into the engine's
 * left-handed space. A clip's length grows with its tracks, and its looping and events come from
 * the animation's extras. Data that does not fit together ends the import with an exception.
 */
#include <algorithm>
#include <bit>

#include "engine/animation/animation_clip.h"
#include "engine/render/import/gltf_parts.h"

namespace tavrik {
namespace {

/// A track has straight stretches only, so a spline's are cut into several. Its values come as a slope in, the value,
/// and a slope out.
void FlattenSpline(AnimationTrack& track) {
    // A spline of n keys becomes 6 * (n - 1) + 1 keys, so 3 keys become 13.
    constexpr int Pieces = 6;
    const std::vector<float> times = std::exchange(track.times, {});
    const std::vector<Vector4> values = std::exchange(track.values, {});
    // Expects at least one time and exactly three values for each, which ReadGltfTrack has
    // checked. A single key skips this loop and keeps its one value.
    for (std::size_t key = 0; key + 1 < times.size(); ++key) {
        const float span = times[key + 1] - times[key];
        for (int piece = 0; piece < Pieces; ++piece) {
            const float t = static_cast<float>(piece) / Pieces;
            // This is the cubic Hermite curve. From key * 3, the value is at + 1 and the slope out
            // at + 2; the next key's slope in is at + 3 and its value at + 4. Slopes are per
            // second, hence the factor span. Halfway, eased is 0.5, and the slopes add (out - in)
            // * span / 8.
            const float eased = t * t * (3 - 2 * t);
            track.times.push_back(times[key] + span * t);
            track.values.push_back(values[key * 3 + 1] * (1 - eased) + values[key * 3 + 4] * eased +
                                   (values[key * 3 + 2] * (1 - t) - values[key * 3 + 3] * t) * (span * t * (1 - t)));
        }
    }
    track.times.push_back(times.back());
    // The last three entries are slope in, value and slope out, so the value is the last but one.
    track.values.push_back(values[values.size() - 2]);
}

AnimationTrack ReadGltfTrack(GltfFile& file, const tinygltf::AnimationSampler& sampler, const std::string& path) {
    AnimationTrack track{.property = path == "translation" ? "position" : path,
                         .ease = sampler.interpolation == "STEP" ? Ease::Step : Ease::Linear};
    for (const Vector4 time : file.Vectors(sampler.input, 1)) {
        track.times.push_back(time.x);
    }
    // A rotation must bring all four numbers, or Vectors would fill in a w of 1 that the file
    // never gave.
    track.values = file.Vectors(sampler.output, path == "rotation" ? 4 : 3);
    const bool isSpline = sampler.interpolation == "CUBICSPLINE";
    // Two spline keys need six values, two others need two. Equal times in a row pass as sorted.
    if (track.times.empty() || track.values.size() != track.times.size() * (isSpline ? 3 : 1) ||
        !std::ranges::is_sorted(track.times)) {
        throw std::runtime_error("an animation's times and values do not fit together");
    }
    if (isSpline) {
        // This comes before the conversion below, which would otherwise normalize slopes as if
        // they were rotations. It also restores the length of rotations that the spline has
        // blended number by number.
        FlattenSpline(track);
    }
    for (Vector4& value : track.values) {
        if (path == "rotation") {
            value = std::bit_cast<Vector4>(GltfFile::Converted(std::bit_cast<Quaternion>(value)).Normalized());
        } else if (path == "translation") {
            value.z = -value.z;
        }
    }
    return track;
}

void ReadClipExtras(AnimationClip& clip, const tinygltf::Value& extras) {
    // A missing key gives an empty value, so a clip without events has an array length of 0 and
    // the loop below does not run.
    const auto member = [](const tinygltf::Value& object, const char* key) {
        return object.Has(key) ? object.Get(key) : tinygltf::Value();
    };
    // A file that does not say is most likely a walk or an idle.
    clip.loop = !extras.Has("loop") || extras.Get("loop").Get<bool>();
    const tinygltf::Value events = member(extras, "events");
    for (int index = 0; index < static_cast<int>(events.ArrayLen()); ++index) {
        const tinygltf::Value& event = events.Get(index);
        clip.events.push_back({VectorFromGltf({member(event, "time").GetNumberAsDouble()}, {}).x,
                               member(event, "name").Get<std::string>()});
    }
}

}  // namespace

std::shared_ptr<ClipSet> ImportGltfClips(GltfFile& file, const std::vector<std::string>& targets) {
    auto set = std::make_shared<ClipSet>();
    for (const tinygltf::Animation& animation : file.model.animations) {
        // Unnamed clips are numbered by their place among all clips, so an unnamed third animation
        // is "Clip2".
        AnimationClip clip{.name = animation.name.empty() ? fmt::format("Clip{}", set->clips.size()) : animation.name};
        ReadClipExtras(clip, animation.extras);
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const std::string& path = channel.target_path;
            const bool movesNode = path == "translation" || path == "rotation" || path == "scale";
            // Channels for anything else, such as morph weights, are passed over, as are nodes
            // whose target is empty. The check by At also allows the plain index into targets
            // below.
            if (!movesNode || channel.target_node < 0 || GltfFile::At(targets, channel.target_node, "node").empty()) {
                continue;
            }
            clip.tracks.push_back(
                ReadGltfTrack(file, GltfFile::At(animation.samplers, channel.sampler, "sampler"), path));
            clip.tracks.back().target = targets[channel.target_node];
            // The times are sorted and not empty, so the last is the largest. Tracks that end at
            // 1.5 and 2 give a length of 2.
            clip.length = std::max(clip.length, clip.tracks.back().times.back());
        }
        set->clips.push_back(std::move(clip));
    }
    return set;
}

}  // namespace tavrik
