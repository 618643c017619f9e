/*
 * Imports a small glTF model held in memory and checks its look, its motion and the refusal of
 * damaged variants. SquareModel gives the JSON, SquareFiles adds the binary buffer and the picture
 * it refers to, and LoadingError turns a refused load into text. The JSON and the numbers in
 * SquareFiles describe the same bytes, so a change to the layout of one needs the same change in
 * the other.
 */
#include <sys/resource.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/io/json.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/resources.h"
#include "tests/engine/render/drawn_scene.h"

namespace tavrik {
namespace {

/// A textured square without normals that faces +z, whose upper edge a bone moves 2 along +x and +z in a second.
Json SquareModel() {
    // Four vertices of 40 bytes fill the first 160 bytes of the buffer: position at 0, texture
    // coordinate at 12, joints at 20, weights at 24. The other 32 bytes hold two key times and, 8
    // bytes on, two translations. Two nested nodes are both named Bone, so a channel applied by
    // name alone could move the outer one, and with it the lower edge as well.
    return Json::parse(R"({
        "asset": {"version": "2.0"},
        "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "Square", "mesh": 0, "skin": 0}, {"name": "Bone", "children": [2]}, {"name": "Bone"}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1, "JOINTS_0": 2, "WEIGHTS_0": 3},
                                    "mode": 5, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 1, 0.216, 1], "baseColorTexture": {"index": 0}},
                       "extensions": {"KHR_materials_unlit": {}}}],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9728}],
        "images": [{"uri": "../paint%20pot.png"}],
        "skins": [{"joints": [1, 2]}],
        "animations": [{"name": "lean", "extras": {"loop": false, "events": [{"time": 0.5, "name": "Step"}]},
                        "samplers": [{"input": 4, "output": 5}],
                        "channels": [{"sampler": 0, "target": {"node": 2, "path": "translation"}}]}],
        "buffers": [{"uri": "square.bin", "byteLength": 192}],
        "bufferViews": [{"buffer": 0, "byteLength": 160, "byteStride": 40}, {"buffer": 0, "byteOffset": 160, "byteLength": 32}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 12, "componentType": 5126, "count": 4, "type": "VEC2"},
                      {"bufferView": 0, "byteOffset": 20, "componentType": 5121, "count": 4, "type": "VEC4"},
                      {"bufferView": 0, "byteOffset": 24, "componentType": 5126, "count": 4, "type": "VEC4"},
                      {"bufferView": 1, "componentType": 5126, "count": 2, "type": "SCALAR"},
                      {"bufferView": 1, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3"}]})");
}

std::map<std::string, std::string> SquareFiles(const std::string& model) {
    // On a little-endian machine these four bytes are 0, 1, 0, 0, so the first weight belongs to
    // joint 0 and the second to joint 1.
    const float joints = std::bit_cast<float>(0x0100u);
    // The lower vertices weigh 1 on joint 0 and the upper ones 2 on joint 1. The weights of 2 do
    // not add up to 1, so the importer has to normalise them for the upper edge to move by 2
    // rather than 4.
    const float numbers[] = {-1, -1, 1, 0, 1, joints, 1, 0, 0, 0,  //
                             1,  -1, 1, 1, 1, joints, 1, 0, 0, 0,  //
                             -1, 1,  1, 0, 0, joints, 0, 2, 0, 0,  //
                             1,  1,  1, 1, 0, joints, 0, 2, 0, 0,  //
                             0,  1,  0, 0, 0, 2,      0, 2};
    Picture paint(1, 2, {0, 0, 255});
    // Row 1 is the upper one here, while glTF counts its texture coordinate from the top, so the
    // upper vertices with coordinate 0 get red.
    paint.At(0, 1) = {255, 0, 0};
    return {{"models/square.gltf", model},
            {"models/square.bin", {reinterpret_cast<const char*>(numbers), sizeof numbers}},
            {"paint pot.png", EncodePng(paint)}};
}

/// Empty when it loads.
std::string LoadingError(std::map<std::string, std::string> files, const std::string& name) {
    const auto set = ResourceSet::FromFiles("test", std::move(files));
    try {
        // Measuring happens inside the try too, so a ContentError raised there also counts as a
        // failure to load. Other kinds of exception are not caught and fail the calling test.
        Graphics::MeasureMeshes(*set->LoadTemplate(name));
        set->DestroyTemplates();
        return "";
    } catch (const ContentError& error) {
        return error.what();
    }
}

TEST(GltfTest, ModelLooksAndMovesAsItsFileMeans) {
    const DrawnScene scene(R"(<Object name="Model" template="models/square.gltf"><ClipPlayer/></Object>)",
                           SquareFiles(SquareModel().dump()));
    EXPECT_THAT(scene.At(0, 0.5f), IsAboutColor(255, 0, 0));
    // The base colour factor is linear: 0.216 becomes about 0.5 in sRGB, which turns a blue of 255
    // into 128.
    EXPECT_THAT(scene.At(0, -0.5f), IsAboutColor(0, 0, 128));
    const auto square = scene.Get<SkinnedMeshRenderer>("Square");
    // The file has no normals, so they are worked out from the triangles. The square faces +z in
    // the file and -z here, because the import flips that axis.
    EXPECT_EQ(square->mesh->normals.front(), Vector3::Back);

    const AnimationClip& clip = *scene.Get<ClipPlayer>("Model")->Clip("lean");
    EXPECT_FALSE(clip.loop);
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_EQ(clip.events[0].name, "Step");
    EXPECT_EQ(clip.events[0].time, 0.5f);

    scene.Get<ClipPlayer>("Model")->ShowPose("lean", 1);
    // At height 0.8 the weight of the upper edge is 0.9, so the square is shifted by 1.8 and
    // covers x 0.8 to 2.8: red at 2, nothing at 0.
    EXPECT_THAT(scene.At(2, 0.8f), IsAboutColor(255, 0, 0));
    EXPECT_THAT(scene.At(0, 0.8f), IsAboutColor(0, 0, 0));
    // Only the upper edge has moved, from x -1..1 to 1..3 and from z -1 to -3, so the bounds have
    // to follow the pose and not the mesh at rest.
    EXPECT_EQ(square->WorldBounds().Min(), (Vector3{-1, -1, -3}));
    EXPECT_EQ(square->WorldBounds().Max(), (Vector3{3, 1, -1}));
}

TEST(GltfTest, SkinFollowsReplacedBonesAndSurvivesMissingOnes) {
    const DrawnScene scene(
        R"(<Object name="Model" template="models/square.gltf"/><Object name="Other" position="-2 0 0"/>)",
        SquareFiles(SquareModel().dump()));
    const auto square = scene.Get<SkinnedMeshRenderer>("Square");
    const Ref<Transform> other = scene.root->transform->Find("Other");
    square->bones = {other, other};
    EXPECT_THAT(scene.At(-2, 0.5f), IsAboutColor(255, 0, 0));
    // Joint 1 now lies past the end of the list and joint 0 refers to a destroyed object. The
    // square must then be drawn at its own place.
    square->bones.pop_back();
    DestroyNow(other->sceneObject);
    EXPECT_THAT(scene.At(0, 0.5f), IsAboutColor(255, 0, 0));
}

TEST(GltfTest, DamagedFilesAreRefusedWithTheReason) {
    const struct {
        // A JSON pointer into the sound model, whose value is replaced by the JSON text in value.
        // For example, a count of 5 needs 4 * 40 + 12 = 172 bytes of a view of 160, and a view of
        // 32 bytes at offset 161 ends at 193 in a buffer of 192. The two counts near 2 to the 64th
        // would wrap around in a careless sum.
        const char* place;
        const char* value;
        const char* reason;
    } cases[] = {
        {"/accessors/0/count", "5", "reaches past its buffer view"},
        {"/accessors/0/count", "18446744073709551615", "too large"},
        {"/accessors/0/byteOffset", "18446744073709551608", "reaches past its buffer view"},
        {"/accessors/0", R"({"componentType": 5126, "count": 2000000000, "type": "VEC3"})", "too large"},
        {"/accessors/0/type", R"("SCALAR")", "wrong type"},
        {"/accessors/0/sparse",
         R"({"count": 1, "indices": {"bufferView": 0, "componentType": 5125}, "values": {"bufferView": 1}})", "sparse"},
        {"/accessors/1/count", "3", "differ in length"},
        {"/accessors/5/count", "1", "do not fit together"},
        {"/bufferViews/1/byteOffset", "161", "reaches past its buffer"},
        {"/images/0", R"({"bufferView": 1, "mimeType": "image/png"})", "image 0"},
        {"/images/0/uri", R"("/etc/passwd")", "is missing"},
        {"/buffers/0/uri", R"("../../square.bin")", "not found"},
        {"/nodes/2/children", "[1]", "tree"},
        {"/nodes/0/mesh", "1", "mesh 1"},
        {"/nodes/0/scale", "[1e300, 1, 1]", "too large"},
        {"/skins/0/joints", "[1]", "names a bone"},
        {"/animations/0/channels/0/sampler", "9", "sampler 9"},
        {"/extensionsRequired", R"(["KHR_draco_mesh_compression"])", "KHR_draco_mesh_compression"},
        {"/asset/version", R"("1.0")", "only glTF 2"},
    };
    for (const auto& [place, value, reason] : cases) {
        Json model = SquareModel();
        // Indexing by pointer adds a member that is absent, which is how byteOffset, scale and
        // extensionsRequired get into the model.
        model[Json::json_pointer(place)] = Json::parse(value);
        EXPECT_THAT(LoadingError(SquareFiles(model.dump()), "models/square.gltf"),
                    testing::AllOf(testing::HasSubstr("square.gltf"), testing::HasSubstr(reason)))
            << place;
    }
    // The depth has to be refused before anything descends through it recursively, or the stack
    // would run out.
    const std::string deep = R"({"extras": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    EXPECT_THAT(LoadingError(SquareFiles(deep), "models/square.gltf"), testing::HasSubstr("nested too deeply"));
    EXPECT_THAT(LoadingError({{"empty.glb", ""}}, "empty.glb"), testing::HasSubstr("not a sound glTF file"));
}

TEST(GltfTest, ASmallFileCannotMakeMoreNumbersThanItsSizeAllows) {
    // A few hundred bytes that ask for 25 million elements, none of which it holds.
    const std::string model = R"({
        "asset": {"version": "2.0"},
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "mode": 4}]}],
        "accessors": [{"componentType": 5126, "count": 25000000, "type": "VEC3"}]})";
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_THAT(LoadingError({{"made_up.gltf", model}}, "made_up.gltf"), testing::HasSubstr("too large"));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    constexpr long KilobytesPerMegabyte = 1024;
    // The peak of the process is compared, so a buffer that is freed again before the error still
    // counts once it passes the earlier peak. 25 million elements of 12 bytes would take about 300
    // MB.
    EXPECT_LT((after.ru_maxrss - before.ru_maxrss) / KilobytesPerMegabyte, 64);
}

TEST(GltfTest, NoValueInAnyPlaceAndNoTruncationCrashesTheImport) {
    // Flattening gives a pointer to each leaf of the JSON, so the values below are tried in one
    // place at a time.
    const Json places = SquareModel().flatten();
    for (const auto& [place, original] : places.items()) {
        for (const char* value : {"-1", "-7", "0", "1", "3", "2147483647", "1e30", "null", "\"\"", "[]", "{}"}) {
            Json model = SquareModel();
            model[Json::json_pointer(place)] = Json::parse(value);
            // The result does not matter, as some of the values are valid in their place. The call
            // only has to return, with or without a reason.
            LoadingError(SquareFiles(model.dump()), "models/square.gltf");
        }
        StepFrames();
    }
    const std::string baked = ResourceSet::App().Read("library/x_chicken.glb");
    // The whole file must load first, or the failures below would not show that the cut caused
    // them.
    EXPECT_EQ(LoadingError({{"whole.glb", baked}}, "whole.glb"), "");
    // The cuts fall after the magic number, one byte before the end of the first chunk's header
    // (12 + 8 bytes), shortly after that header, halfway, and one word before the end.
    for (const std::size_t length :
         {std::size_t{4}, std::size_t{19}, std::size_t{40}, baked.size() / 2, baked.size() - 4}) {
        EXPECT_NE(LoadingError({{"cut.glb", baked.substr(0, length)}}, "cut.glb"), "") << length;
    }
}

}  // namespace
}  // namespace tavrik
