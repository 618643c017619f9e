/*
 * Feeds short recipe texts to the bakers and checks the results: solids by volume and bounds,
 * clips by posed extents, GLB bytes by reading them back, pictures by pixels and sounds by
 * samples. Models come in through ModelFrom, which parses a text under the name "test" and builds
 * it with the two colours of RedAndBlue; the expected messages therefore begin with that name and
 * a line number. Measured geometry is mostly compared with a tolerance, because round shapes are
 * made of flat sides. The tables of mistakes pair a text with the beginning of the RecipeError
 * that it must raise.
 */
#include <gmock/gmock.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include "tools/bake/flag_recipe.h"
#include "tools/bake/model/gltf.h"
#include "tools/bake/model/model_recipe.h"
#include "tools/bake/model/portrait.h"
#include "tools/bake/sound_recipe.h"
#include "tools/bake/texture_recipe.h"

namespace tavrik::bake {
namespace {

Cookbook RedAndBlue() {
    Cookbook cookbook;
    cookbook.SetPalette(ParseRecipe("palette", "red #FF0000\nblue #0000FF"));
    return cookbook;
}

Model ModelFrom(std::string_view text) {
    return BuildModel(ParseRecipe("test", text), RedAndBlue());
}

/// Negative for a surface that is inside out, and off for one with a hole.
float EnclosedVolume(const std::vector<Face>& faces) {
    // For a closed surface the sum is the same from whatever point it is taken. A hole leaves a
    // part that depends on the point, and a missing face whose plane runs through the point would
    // add nothing and go unnoticed, so the point is kept off the axes and the origin.
    constexpr Vector3 Aside{3, 5, 7};
    float volume = 0;
    for (const Face& face : faces) {
        const auto& [a, b, c] = face.corners;
        // The signed volume of the tetrahedron between the face and the point: positive where the
        // corners wind so that the normal looks away from the point, negative where it looks
        // towards it.
        volume += Dot(a.position - Aside, Cross(b.position - a.position, c.position - a.position)) / 6;
    }
    return volume;
}

TEST(BakedShapes, AreClosedAndFaceOutwardsEvenWhenMirrored) {
    // The volumes follow from the sizes. A cylinder of radius 1 and height 4 with a hole of .5 and
    // a quarter of the arc has Pi * (1 - .25) * 4 / 4 = 0.75 Pi; the L-shaped outline has an area
    // of 3 and, extruded by 2, a volume of 6.
    const std::pair<const char*, float> volumes[] = {
        {"box 1,2,3 red bevel=0", 6},
        {"box 2 red bevel=.1", 7.885f},
        {"box 2 red round=.1", 7.93f},
        {"box 1 red bevel=0 taper=0", 1 / 3.f},
        {"cylinder 1,2 red sides=64", 2 * Pi},
        {"cylinder 1,1 red hole=.5 sides=64", 0.75f * Pi},
        {"cylinder 1,4 red hole=.5 arc=90", 0.75f * Pi},
        {"cone 1,3 red sides=64", Pi},
        {"sphere 1,2,1 red sides=64", 8 * Pi / 3},
        {"dome 1 red sides=64", 2 * Pi / 3},
        {"rock 1 red detail=3", 4 * Pi / 3},
        {"tube .5 red 0,0,0 1,0,0 2,0,0 sides=64", Pi / 2},
        {"extrude 2 red 0,0 0,2 1,2 1,1 2,1 2,0", 6},
        {"extrude 1 red 0,0 1,0 0,1 symmetric", 1},
    };
    for (const auto& [line, volume] : volumes) {
        const Model model = ModelFrom(std::string(line) + " at=2,0,0 turn=10,20,30 mirror=x");
        // The mirror adds a second copy, hence twice the volume. A copy left inside out by the
        // mirroring would count as negative and bring the sum to about zero.
        EXPECT_NEAR(EnclosedVolume(model.faces), 2 * volume, 0.04f * volume) << line;
    }
}

TEST(ModelRecipe, PartsTakeVariablesAndArePlacedAndCopied) {
    // With tall=2 each box is 2 * 2 = 4 high and stands on 0, and the group lifts it to reach from
    // 1 to 5. Three copies in steps of 2 have their middles at x = 0, 2 and 4, so with half a
    // width of .25 they span -0.25 to 4.25.
    const Bounds bounds = ModelFrom(R"(
let tall=1+1
part post height=1
  box .5,$height*2,.5 red on=0  # stands on the ground
group at=0,1,0
  post height=$tall repeat=3 step=2,0,0
)")
                              .Measure();
    EXPECT_EQ(bounds.Min(), (Vector3{-0.25f, 1, -0.25f}));
    EXPECT_EQ(bounds.Max(), (Vector3{4.25f, 5, 0.25f}));
}

TEST(ModelRecipe, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> mistakes[] = {
        {"box 1 red\nbox 1 mauve", "test:2: 'mauve' is not a colour"},
        {"\n\nbox 1 red att=1", "test:3: box has no use for 'att'"},
        {"box 1,2 red", "test:1: '1,2' should be one number or three"},
        {"box 1/0 red", "test:1: '1/0' is not a number"},
        {"box $size red", "test:1: unknown variable $size"},
        {"group\n    box 1 red\n  box 1 red", "test:3: the indentation"},
        {"box 1 red\n  box 1 red", "test:2: nothing can be indented"},
        {"part loop\n  loop\nloop", "test:2: a part or a recipe includes itself"},
        {"include nothing", "test:1: no recipe is named 'nothing'"},
        {"skin red\nbox 1 skin2", "test:2: no skin line"},
        {"node Lid", "test:1: the new 'Lid' needs a pivot"},
        {"clip wave 1\n  key 0 Arm=10", "test:2: unknown node 'Arm'"},
        {"clip wave 1\n  key 0\n  event 2 Late", "test:3: the time lies outside"},
    };
    for (const auto& [text, message] : mistakes) {
        EXPECT_THAT([&] { ModelFrom(text); }, testing::ThrowsMessage<RecipeError>(testing::StartsWith(message)));
    }
}

// Only the left arm is written; the mirror of the group makes the right one. The box is 1 long and
// hangs from the pivot at y=2 down to y=1, so a quarter turn about the pivot carries its lower end
// from below the pivot to 1 beside or before it.
constexpr const char* Waver = R"(
skin red
skin blue
group mirror=x
  bone LeftArm pivot=1,2,-3
    box .2,1,.2 skin1 at=1,1.5,-3
pose raised LeftArm=0,0,90
clip wave 1 loop
  key 0 raised
  key .5 raised flip
  event .25 TriggerAttack
clip lift 1
  key 0 Arm=90
)";

TEST(ModelRecipe, PosesMirrorFromLeftToRight) {
    Model model = ModelFrom(Waver);
    const auto boundsAt = [&](const char* clip, float time) {
        return Model{.faces = model.Posed(model.FindClip(clip)->Sample(time))}.Measure();
    };
    // The raised left arm reaches from the pivot at x=1 out to x=2. Half a second later the
    // flipped pose raises the right arm to x=-2. No key is written at 1, so the loop has to bring
    // back the pose of key 0 there.
    EXPECT_NEAR(boundsAt("wave", 0).Max().x, 2, 1e-4);
    EXPECT_NEAR(boundsAt("wave", 0.5f).Min().x, -2, 1e-4);
    EXPECT_NEAR(boundsAt("wave", 1).Max().x, 2, 1e-4);
    // "Arm" without a side turns both arms. They reach from z=-3 to z=-4, and the lowest point is
    // half a thickness below the pivot, 2 - .1 = 1.9; an arm left hanging would still reach down
    // to 1.
    EXPECT_NEAR(boundsAt("lift", 0).Min().z, -4, 1e-4);
    EXPECT_NEAR(boundsAt("lift", 0).Min().y, 1.9f, 1e-4);
}

TEST(BakedGlb, HoldsTheSkeletonClipsAndEventsInGltfSpace) {
    const std::string bytes = WriteGlb(ModelFrom(Waver));
    tinygltf::Model gltf;
    std::string error, warning;
    ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromMemory(
        &gltf, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size())))
        << error;

    ASSERT_EQ(gltf.meshes.size(), 1u);
    EXPECT_EQ(gltf.materials.at(0).name, "Skin");
    EXPECT_THAT(std::span(gltf.images.at(0).image).first(3), testing::ElementsAre(255, 0, 0));
    const tinygltf::Node& rightArm = gltf.nodes.at(gltf.skins.at(0).joints.at(1));
    EXPECT_EQ(rightArm.name, "RightArm");
    // The pivot 1,2,-3 is mirrored to -1,2,-3, and glTF space has the opposite z, which makes it
    // 3.
    EXPECT_THAT(rightArm.translation, testing::ElementsAre(-1, 2, 3));

    const tinygltf::Value& extras = gltf.animations.at(0).extras;
    EXPECT_TRUE(extras.Get("loop").Get<bool>());
    EXPECT_EQ(extras.Get("events").Get(0).Get("name").Get<std::string>(), "TriggerAttack");
    EXPECT_EQ(extras.Get("events").Get(0).Get("time").GetNumberAsDouble(), 0.25);

    // The hanging arm swings to the front, which is +z here.
    const tinygltf::Accessor& turns = gltf.accessors.at(gltf.animations.at(1).samplers.at(0).output);
    Quaternion turn;
    // Copied byte by byte, because the buffer promises no alignment for a Quaternion. This takes
    // the first key, and relies on the accessor starting where its buffer view starts and on the
    // four floats lying in the same order as in Quaternion.
    std::memcpy(&turn, &gltf.buffers[0].data.at(gltf.bufferViews.at(turns.bufferView).byteOffset), sizeof turn);
    EXPECT_EQ(turn * Vector3::Down, Vector3::Forward);
}

TEST(BakedGlb, ReadsBackAsTheSameSolid) {
    const Model model = ModelFrom("node Lid pivot=1,2,3 turn=0,40,0\n  box 1,2,3 #808080 at=1,1,-4 bevel=0");
    const Model read = ReadGlbFaces("test.glb", WriteGlb(model));
    EXPECT_EQ(read.Measure().center, model.Measure().center);
    EXPECT_NEAR(EnclosedVolume(read.faces), 6, 1e-3);
    // The grey 128 / 255 is about 0.502. A colour that came back as linear light would be about
    // 0.22.
    EXPECT_NEAR(read.faces[0].colors[0].g, 0.5f, 0.01f);
    EXPECT_THROW(ReadGlbFaces("test.glb", "glTF cut short"), RecipeError);
}

TEST(BakedIcon, ShowsTheFrontOnAClearGround) {
    const Model model = ModelFrom("sphere 1 red at=0,0,-2\nsphere 1 blue at=0,0,2");
    const Canvas icon = DrawPortrait(model.faces, 32, {.yaw = 0, .pitch = 0});
    EXPECT_EQ(icon.At(0, 0).a, 0);
    // The red ball at z=-2 hides the blue one behind it, so the portrait is taken from the side of
    // negative z.
    EXPECT_GT(icon.At(16, 16).r, 0.6f);
    EXPECT_LT(icon.At(16, 16).b, 0.1f);
    EXPECT_EQ(icon.At(16, 3).a, 1);
}

TEST(BakedTexture, EveryPatternTiles) {
    for (const std::string layer : {"noise", "cells", "bricks", "specks size=.6", "stripes count=1,3"}) {
        const auto paint = [&](const char* shift) {
            return PaintTexture(ParseRecipe("test", "size 32\nfill blue\n" + layer + " red warp=.1" + shift),
                                RedAndBlue());
        };
        // Half of 32 pixels is 16, so the shifted picture must equal the plain one moved by 16
        // both ways with the edges wrapped round. A pattern that did not tile would show its seam
        // in the middle of the shifted picture and differ there.
        const Canvas plain = paint(""), shifted = paint(" shift=.5,.5");
        float largestDifference = 0, reddest = 0;
        for (int i = 0; i < 32 * 32; ++i) {
            const float red = plain.At(i % 32, i / 32).r;
            reddest = std::max(reddest, red);
            largestDifference =
                std::max(largestDifference, std::abs(red - shifted.At((i + 16) % 32, (i / 32 + 16) % 32).r));
        }
        // A layer that painted nothing would pass the comparison below, so some red has to be seen
        // first.
        EXPECT_GT(reddest, 0.2f) << layer;
        EXPECT_LT(largestDifference, 0.01f) << layer;
    }
}

TEST(BakedFlag, PaintsItsLayersInTheirPlacesAndNamesItsMistakes) {
    // Blue and red halves, upright; a red disc on the blue; a blue cross in the red half's own frame.
    const Recipe recipe = ParseRecipe("flags", R"(flag AT
  stripes blue red vertical
  disc red at=.375,.5 radius=.1
  cross blue width=.1 in=.75,0,1.5,1
flag zz
  fill red)");
    const Canvas flag = PaintFlag(recipe.front(), RedAndBlue(), 40);
    // Places are in units of the flag's height, so x runs to 1.5 on a flag 40 high and 60 wide:
    // x=1.4 is pixel 56.
    const auto at = [&](float x, float y) { return flag.At(int(x * 40), int(y * 40)); };
    EXPECT_EQ(flag.width, 60);
    EXPECT_EQ(at(.1f, .1f), Color::Blue);
    EXPECT_EQ(at(.375f, .5f), Color::Red) << "The disc";
    EXPECT_EQ(at(1.4f, .1f), Color::Red);
    EXPECT_EQ(at(1.125f, .1f), Color::Blue) << "The cross, at the middle of its frame";
    EXPECT_EQ(at(.6f, .5f), Color::Blue) << "Nothing of the cross outside its frame";
    // The file names are in lower case although the recipe writes AT, and in the same way 'at' and
    // 'AT' below are one flag given twice.
    EXPECT_THAT(PaintFlags(recipe, RedAndBlue()),
                testing::ElementsAre(testing::Key("Flags/at.png"), testing::Key("Flags/zz.png")));

    const std::pair<const char*, const char*> mistakes[] = {
        {"flag at\n  fill red\nflag AT\n  fill blue", "flags:3: the flag of 'at' is there twice"},
        {"flag at\n  moon red", "flags:2: a flag has no layer 'moon'"},
        {"flag at\n  stripes red blue weights=1", "flags:2: weights needs one number for each colour"},
        {"flag at\n  fill red in=1,0,0,1", "flags:2: in= needs x1,y1,x2,y2"},
        {"flag at", "flags:1: a flag needs layers"},
    };
    for (const auto& [text, message] : mistakes) {
        EXPECT_THAT([&] { PaintFlags(ParseRecipe("flags", text), RedAndBlue()); },
                    testing::ThrowsMessage<RecipeError>(testing::StartsWith(message)))
            << text;
    }
}

TEST(BakedSound, HasItsPitchAndPeakAndEndsInSilenceUnlessItLoops) {
    const auto mix = [](const char* text) { return MixSound(ParseRecipe("test", text), {}); };
    // Twelve notes up is an octave, so the pitch of 100 sounds at 200 and the wave rises through
    // zero 200 times in its one second.
    const std::vector<float> tone = mix("length 1 peak=.5\nsine pitch=100 decay=0 notes=12");
    ASSERT_EQ(tone.size(), size_t(SoundSampleRate));
    int rises = 0;
    for (size_t i = 1; i < tone.size(); ++i) {
        rises += tone[i - 1] < 0 && tone[i] >= 0 ? 1 : 0;
    }
    EXPECT_NEAR(rises, 200, 1);
    EXPECT_NEAR(std::ranges::max(tone), 0.5f, 1e-3);
    EXPECT_EQ(tone.back(), 0);

    // The tone starts at .75 and lasts .5, so its second half wraps round to the start of the
    // loop. The first sample is then .25 seconds into the tone, after 25.25 waves, which is at a
    // crest and far from silence.
    const std::vector<float> loop = mix("length 1 loop\nsine pitch=101 at=.75 for=.5 decay=0");
    EXPECT_GT(std::abs(loop.front()), 0.5f);
    EXPECT_NEAR(loop.front(), loop.back(), 0.03f);
    // Noise this low changes little from one sample to the next, so a larger gap between the last
    // and the first sample would be heard as a click at each turn of the loop.
    const std::vector<float> rumble = mix("length 1 loop\nnoise below=60");
    EXPECT_NEAR(rumble.front(), rumble.back(), 0.02f);
}

}  // namespace
}  // namespace tavrik::bake
