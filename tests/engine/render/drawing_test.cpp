/*
 * Draws small scenes through the real GL renderer and compares single pixels with colours worked
 * out by hand. A test builds a scene from XML, changes its objects, and samples the result at
 * world positions; a sample reflects the scene as it stands at that moment. Further tests cover
 * pictures read back from targets, the use of the previous frame's picture when smoothing, and
 * materials with numbered passes. Sizes and places are chosen so that a wrong order, a stale
 * picture or a missing object gives a clearly different colour.
 */
#include <GLES3/gl3.h>
#include <fmt/core.h>
#include <algorithm>

#include "engine/io/files.h"
#include "engine/render/draw_list.h"
#include "engine/render/environment.h"
#include "engine/render/gl/state.h"
#include "engine/render/gl/texture_store.h"
#include "engine/render/in_step_with_picture.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/passes/frame.h"
#include "engine/render/read_back.h"
#include "engine/render/temporary_targets.h"
#include "engine/render/texture.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "tests/engine/render/drawn_scene.h"

namespace tavrik {
namespace {

TEST(DrawingTest, GalleryNeedsNoContextUntilItIsDrawnAndThenDrawsInEveryMode) {
    Instantiate("gallery/world");
    StepSeconds(0.5);
    // Without a current context glGetString returns null, which shows that building the world and
    // running it for half a second touched no GL.
    EXPECT_EQ(glGetString(GL_VERSION), nullptr);

    Graphics::Settings().antiAliasing = AntiAliasing::Off;
    const Picture plain = Graphics::DrawToPicture(160, 90);
    EXPECT_GT(plain.At(80, 35).g, plain.At(80, 35).b) << "the meadow";
    for (const AntiAliasing mode : {AntiAliasing::Fast, AntiAliasing::Multisample}) {
        Graphics::Settings().antiAliasing = mode;
        const Picture smooth = Graphics::DrawToPicture(160, 90);
        EXPECT_NE(smooth, plain);
        // Shrunk to one pixel, a picture becomes its mean colour. Smoothing has to change the
        // edges, but must not make the whole brighter, darker or tinted.
        const Color32 mean = plain.Resized(1, 1).At(0, 0);
        EXPECT_THAT(smooth.Resized(1, 1).At(0, 0), IsAboutColor(mean.r, mean.g, mean.b));
    }
    // GL keeps an error until it is asked for, so one check at the end covers the drawing in all
    // three modes.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(DrawingTest, EveryShaderCompilesWithEveryFeatureAndEveryMaterialLoads) {
    ResourceSet& content = ResourceSet::App();
    for (const std::string& file : content.List("shaders")) {
        // Passes over files in subfolders, such as the includes, which are no shaders by
        // themselves.
        if (FolderOf(file) == "shaders") {
            // No feature, five single bits, and all bits at once, so that a feature is also
            // compiled together with the others.
            for (const unsigned features : {0u, 1u, 2u, 4u, 8u, 32u, ~0u}) {
                EXPECT_NE(content.Load<Shader>(file)->Compiled(features), nullptr) << file;
            }
        }
    }
    for (const std::string& file : content.List()) {
        if (file.ends_with(".material")) {
            // Resources are loaded by their name without the extension.
            EXPECT_NO_THROW(content.Load<Material>(file.substr(0, file.rfind('.')))) << file;
        }
    }
}

TEST(DrawingTest, BrokenShaderIsReportedOnceAndTheRestIsStillDrawn) {
    const DrawnScene scene(R"(<MeshRenderer name="Bad" mesh="cube" material="bad" position="-2 0 0"/>
                              <MeshRenderer name="Good" mesh="cube" material="materials/unlit"/>)",
                           {{"bad.material", R"(<Material shader="bad"/>)"}, {"shaders/bad.glsl", "nonsense"}});
    // Has to exist before the first drawing, because that is when the shader is compiled and its
    // failure reported.
    const ExpectedFailures failures;
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 255, 255));
    EXPECT_THAT(scene.At(-2, 0), IsAboutColor(0, 0, 0));
    // Exactly one message, although the scene has been sampled twice with the broken shader in it.
    EXPECT_THAT(failures.messages, testing::ElementsAre(testing::HasSubstr("the shader bad")));
}

TEST(DrawingTest, ShapesShowTheirOutsidesAlsoWhenMirrored) {
    // With ambient light black and the sun strong, a side facing the light comes out white and a
    // wrongly turned one stays dark.
    const DrawnScene scene(R"(<Light name="Sun" color="#FFFFFF" intensity="5" shadowStrength="0"/>
                              <Environment ambientSky="#000000" ambientEquator="#000000" ambientGround="#000000"/>
                              <MeshRenderer name="Shape" position="2 1 0"/>)");
    const auto shape = scene.Get<MeshRenderer>("Shape");
    for (const char* name : {"cube", "quad", "sphere", "capsule", "cylinder", "cone"}) {
        shape->mesh = Mesh::Named(name);
        // A negative width mirrors the shape and reverses the winding of its triangles. Unless
        // culling allows for that, the inside would show in place of the outside.
        for (const float width : {2.f, -2.f}) {
            shape->transform->SetLocalScale({width, 2, 2});
            EXPECT_THAT(scene.At(2, 1), IsAboutColor(255, 255, 255)) << name << width;
        }
    }
    // Empty places to the left and below stay black, so the white came from the shape and not from
    // a filled picture.
    EXPECT_THAT(scene.At(-2, 1), IsAboutColor(0, 0, 0));
    EXPECT_THAT(scene.At(2, -2), IsAboutColor(0, 0, 0));
}

TEST(DrawingTest, AlikeObjectsShareOneCallAndUnseenOnesCostNone) {
    const DrawnScene scene(R"(<MeshRenderer name="Cube" mesh="cube" material="materials/unlit"/>)");
    Graphics::Settings().antiAliasing = AntiAliasing::Off;
    const auto first = scene.Get<MeshRenderer>("Cube");
    std::vector<Ref<MeshRenderer>> copies;
    for (const float x : {-3.f, -1.5f, 1.5f, 3.f, 50.f}) {
        copies.push_back(Instantiate(first, {.position = Vector3{x, 0, 0}}));
        // Asking for its own material gives a copy an instance of its own. The single draw call
        // below therefore shows that objects are grouped by equal values, not by sharing one
        // material object.
        EXPECT_EQ(copies.back()->OwnMaterial()->name, "unlit (Instance)");
    }
    // The copy at x = 3 is hidden by its layer and the one at x = 50 lies outside the view. That
    // leaves four cubes of 12 triangles each, 48 in one call.
    copies[3]->sceneObject->SetLayer(5);
    scene.camera->layers = ~LayerMask::Of(5);
    EXPECT_THAT(scene.At(3, 0), IsAboutColor(0, 0, 0));
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
    EXPECT_EQ(Graphics::Statistics().triangles, 4 * 12);
    EXPECT_TRUE(copies[1]->IsVisible());
    EXPECT_FALSE(copies[4]->IsVisible());

    // Two ways to make one object differ, through its own material or through overrides; neither
    // may spill over to the others that were drawn in the same call.
    copies[0]->OwnMaterial()->SetMainColor(Color::Red);
    copies[1]->overrides.Set("_Color", Color::Blue);
    EXPECT_THAT(scene.At(-3, 0), IsAboutColor(255, 0, 0));
    EXPECT_THAT(scene.At(-1.5f, 0), IsAboutColor(0, 0, 255));
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 255, 255));

    // The copies must live on without the object they were made from.
    DestroyNow(first->sceneObject);
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(0, 0, 0));
    EXPECT_THAT(scene.At(1.5f, 0), IsAboutColor(255, 255, 255));
}

TEST(DrawingTest, SeeThroughThingsBlendFromFarToNearAndAFadingOneHidesItsInside) {
    const DrawnScene scene(R"(
        <MeshRenderer name="Near" mesh="quad" material="materials/line" tint="#FF000080" position="-2 0 -1"/>
        <MeshRenderer name="Far" mesh="quad" material="materials/line" tint="#0000FF80" position="-2 0 1"/>
        <MeshRenderer name="Fading" mesh="cube" material="materials/unlit" overrides="_Alpha = 0.5"/>)");
    // Blue at half strength over black gives (0, 0, 128); red at half strength over that gives
    // (128, 0, 64).
    EXPECT_THAT(scene.At(-2, 0), IsAboutColor(128, 0, 64));
    // The sorting order outweighs distance: now red goes down first as (128, 0, 0), and blue over
    // it gives (64, 0, 128).
    scene.Get<MeshRenderer>("Far")->sortingOrder = 1;
    EXPECT_THAT(scene.At(-2, 0), IsAboutColor(64, 0, 128));

    const auto fading = scene.Get<MeshRenderer>("Fading");
    // With culling off, the far side of the cube would be blended too and give about 192 instead
    // of 128.
    fading->OwnMaterial()->state.cull = FaceCulling::None;
    // Turning the cube by half a circle swaps its near and far faces, so the result cannot hang on
    // the order of triangles in the mesh.
    for (const float yaw : {0.f, 180.f}) {
        fading->transform->SetEulerAngles({0, yaw, 0});
        EXPECT_THAT(scene.At(0, 0), IsAboutColor(128, 128, 128));
    }
}

TEST(DrawingTest, FogFollowsDistanceAndEndsWithItsEnvironment) {
    const DrawnScene scene(R"(<Environment name="Air" fog="true" fogColor="#0000FF" fogStart="-10" fogEnd="30"/>
                              <MeshRenderer name="Wall" mesh="quad" material="materials/unlit" tint="#FF0000"/>)");
    // The wall is 10 units from the camera, so the fog's share is (10 + 10) / (30 + 10) = 0.5, an
    // even mix of red and blue.
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(128, 0, 128));
    DestroyNow(scene.Get<Environment>("Air"));
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 0, 0));
}

TEST(DrawingTest, CasterOutsideTheViewLeavesOnlyAmbientLightWhereItsShadowFalls) {
    const DrawnScene scene(R"(<Light name="Sun" rotation="0 45 0"/><Environment ambientEquator="#404040"/>
                              <MeshRenderer name="Wall" mesh="quad" scale="8"/>
                              <MeshRenderer name="Caster" mesh="cube" position="-7 2 -8"/>)");
    // The light travels equally far along x and z. From the caster at x = -7, z = -8 it needs 8
    // units to reach the wall at z = 0, which puts the shadow at x = 1, well inside a view that
    // the caster itself is not in.
    EXPECT_THAT(scene.At(1, 2), IsAboutColor(64, 64, 64));
    const Color32 lit = scene.At(1, -2);
    EXPECT_GT(lit.r, 180);
    // Without the caster the shaded place must look like the lit one below it, so the darkness was
    // its shadow and nothing else.
    scene.Get<MeshRenderer>("Caster")->castsShadows = false;
    EXPECT_THAT(scene.At(1, 2), IsAboutColor(lit.r, lit.g, lit.b));
}

TEST(DrawingTest, PointAndSpotLightsReachOnlyTheirRangeAndCone) {
    const DrawnScene scene(R"(<Environment ambientEquator="#000000"/><MeshRenderer name="Wall" mesh="quad" scale="8"/>
        <Light name="Bulb" kind="point" color="#FF0000" intensity="9" range="1.5" position="-2 0 -1"/>
        <Light name="Torch" kind="spot" color="#00FF00" intensity="9" spotAngle="30" position="2 0 -3"/>)");
    EXPECT_THAT(scene.At(-2, 0), IsAboutColor(255, 0, 0));
    EXPECT_THAT(scene.At(2, 0), IsAboutColor(0, 255, 0));
    // The middle is 2.2 units from the bulb, beyond its range of 1.5. The torch, 3 units from the
    // wall, lights a circle of at most 3 * tan 30° = 1.7 units around x = 2, which ends short of
    // it too.
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(0, 0, 0));
}

TEST(DrawingTest, PanoramaSkyHasItsMiddleAheadAndItsTopAbove) {
    Picture panorama(64, 32, {0, 0, 255});
    for (int index = 0; index < 64 * 32; ++index) {
        const int x = index % 64;
        // Rows count from the bottom, so those above 24 are the top of the sky, and white wins
        // there over the columns. Red fills columns 24 to 39 around the middle, green columns 40
        // to 55.
        panorama.pixels[index] = index / 64 > 24            ? Color32{255, 255, 255}
                                 : x / 8 == 3 || x / 8 == 4 ? Color32{255, 0, 0}
                                 : x / 8 == 5 || x / 8 == 6 ? Color32{0, 255, 0}
                                                            : panorama.pixels[index];
    }
    const DrawnScene scene(
        R"(<Environment sky="painted"/>)",
        {{"painted.material", R"(<Material shader="cube_sky" _Tex="sky.png"/>)"}, {"sky.png", EncodePng(panorama)}});
    scene.camera->clear = CameraClear::Sky;
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 0, 0));
    // A quarter turn to the right is 64 / 4 = 16 columns, from the middle to column 48, in the
    // midst of the green.
    scene.camera->transform->SetEulerAngles({0, 90, 0});
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(0, 255, 0));
    // White begins at 25 / 32 * 180 - 90, about 51 degrees up. Looking 40 degrees up is not enough
    // by itself, so the sample is taken above the middle of the picture.
    scene.camera->transform->SetEulerAngles({-40, 90, 0});
    EXPECT_THAT(scene.At(0, 3), IsAboutColor(255, 255, 255));
}

TEST(DrawingTest, ChangesToTexturesAndMeshesShowInTheNextFrame) {
    const DrawnScene scene(R"(<MeshRenderer name="Wall" material="materials/unlit" scale="4"/>)");
    const auto wall = scene.Get<MeshRenderer>("Wall");
    const auto texture = Texture::Create(3, 3, PixelFormat::Red);
    // Without blending between pixels, each of the nine covers a clean square of the wall, 4 / 3
    // units wide.
    texture->filter = TextureFilter::Nearest;
    wall->OwnMaterial()->SetMainTexture(texture);
    // A named mesh is shared, so its positions are changed on a copy and other users of the quad
    // keep theirs.
    wall->mesh = Mesh::Named("quad")->Copy();
    EXPECT_THAT(scene.At(1.5f, 1.5f), IsAboutColor(0, 0, 0));

    // Sampled once before this, the texture already exists on the graphics side, so the change has
    // to be carried over.
    texture->SetPixel(2, 2, Color::White);
    texture->SetPixel(0, 1, Color::Gray);
    EXPECT_THAT(scene.At(1.5f, 1.5f), IsAboutColor(255, 0, 0));
    EXPECT_THAT(scene.At(-1.5f, 0), IsAboutColor(128, 0, 0));
    // Sample blends neighbouring pixels even though the filter is Nearest: 2 / 3 * 3 - 0.5 = 1.5
    // lies halfway between the black column 1 and the white column 2, which gives 0.5.
    EXPECT_NEAR(texture->Sample({2 / 3.f, 1}).r, 0.5f, 0.01f);

    for (Vector3& position : wall->mesh->positions) {
        // Half a unit in the mesh is two in the world at scale 4, so the white corner moves from x
        // = 1.5 to 3.5.
        position.x += 0.5f;
    }
    wall->mesh->Commit();
    EXPECT_THAT(scene.At(3.5f, 1.5f), IsAboutColor(255, 0, 0));

    // The quad has four vertices, 0 to 3, so index 4 points past the end. Commit refuses it, and
    // the mesh is then not drawn at all rather than drawn in its former shape.
    wall->mesh->indices.back() = 4;
    EXPECT_THROW(wall->mesh->Commit(), std::invalid_argument);
    EXPECT_THAT(scene.At(3.5f, 1.5f), IsAboutColor(0, 0, 0));
}

TEST(DrawingTest, PictureOnAClearGroundKeepsItsColoursAndAlpha) {
    const DrawnScene scene(
        R"(<MeshRenderer name="Pane" mesh="quad" material="materials/line" tint="#FF800080" scale="2"/>)");
    // White with no alpha: if the background's colour leaked into the half-transparent pane, its
    // green and blue would rise.
    scene.camera->background = Color::White.WithAlpha(0);
    // A disabled camera takes no part in ordinary frames but can still be asked for a picture.
    scene.camera->SetEnabled(false);
    const Picture picture = scene.camera->TakePicture(32, 16);
    EXPECT_THAT(picture.At(16, 8), IsAboutColor(255, 128, 0));
    EXPECT_NEAR(picture.At(16, 8).a, 128, 2);
    // At 16 pixels for 8 units the pane is 4 pixels wide around column 16, so column 20 lies
    // outside it and stays clear.
    EXPECT_EQ(picture.At(20, 8).a, 0);
    // Taking a picture must not leave the camera drawing into the picture's target.
    EXPECT_EQ(scene.camera->target, nullptr);
}

/// Pictures of one size are read from the same target in turn: each shows only what its camera drew, also where the
/// one before drew something else or its camera leaves part of the picture undrawn.
TEST(DrawingTest, PicturesOfOneSizeInTurnShowOnlyTheirOwnDrawing) {
    const DrawnScene scene(
        R"(<MeshRenderer name="Pane" mesh="quad" material="materials/unlit" tint="#FF0000" scale="2"/>)");
    scene.camera->SetEnabled(false);
    const Picture first = scene.camera->TakePicture(32, 16);
    EXPECT_THAT(first.At(16, 8), IsAboutColor(255, 0, 0));

    scene.Get<MeshRenderer>("Pane")->SetEnabled(false);
    scene.camera->background = Color::Green;
    const Picture second = scene.camera->TakePicture(32, 16);
    EXPECT_THAT(second.At(16, 8), IsAboutColor(0, 255, 0));
    // The first picture has its own pixels, which the second drawing into the same target must not
    // alter.
    EXPECT_THAT(first.At(16, 8), IsAboutColor(255, 0, 0));

    // The camera now covers columns 0 to 15 only. Column 28 would still be green from the second
    // picture if the target were not cleared as a whole.
    scene.camera->viewport = {0, 0, 0.5f, 1};
    const Picture third = scene.camera->TakePicture(32, 16);
    EXPECT_THAT(third.At(4, 8), IsAboutColor(0, 255, 0));
    EXPECT_EQ(third.At(28, 8).a, 0);
}

TEST(DrawingTest, LaterCameraDrawsInFrontAndATargetIsReadyForTheSameFrame) {
    const DrawnScene scene(R"(
        <MeshRenderer name="Monitor" mesh="quad" material="materials/unlit" scale="6" position="0 0 -5"/>
        <Camera name="Weapon" position="50 0 -20" orthographic="true" orthographicSize="4" clear="depth" order="1"/>
        <MeshRenderer name="Gun" mesh="cube" material="materials/unlit" tint="#FF0000" position="50 0 0"/>
        <Camera name="Spy" position="0 90 0" clear="color" background="#00FF00" order="2"/>)");
    // The spy has the highest order, yet the monitor, seen by an earlier camera, shows its target
    // in the same frame. Cameras with a target must therefore be drawn ahead of those that draw to
    // the screen.
    scene.Get<Camera>("Spy")->target = Texture::CreateTarget(8, 8);
    scene.Get<MeshRenderer>("Monitor")->OwnMaterial()->SetMainTexture(scene.Get<Camera>("Spy")->target);
    EXPECT_THAT(scene.At(2, 2), IsAboutColor(0, 255, 0));
    // The weapon's camera clears depth but not colour, so the gun stands in front of the monitor,
    // whose picture remains around it.
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 0, 0));
}

/// Read back one after another, as covers are: each picture has its target's size and colours, also where the pixels
/// of one that has been let go are used again, and none changes while it is held.
TEST(DrawingTest, PicturesReadBackInTurnKeepTheirOwnPixels) {
    const DrawnScene scene("");
    const auto readBack = [&](int width, int height, Color color) {
        const auto target = Texture::CreateTarget(width, height);
        // Clearing the target through GL fills it with one known colour without drawing a scene.
        gl::BindFramebuffer(gl::TextureStore::SurfaceOf(*target).framebuffer);
        gl::ClearBuffers(GL_COLOR_BUFFER_BIT, color, std::nullopt);
        const auto later = ReadPictureLater(target);
        // A frame drawn at each step, as in the app: until then the drawing need not be done.
        EXPECT_TRUE(StepUntil([&] {
            scene.At(0, 0);
            return later.IsDone();
        }));
        return later.Result();
    };
    const auto onlyOf = [](const Picture& picture, int width, int height, Color32 color) {
        return picture.width == width && picture.height == height &&
               picture.pixels.size() == static_cast<std::size_t>(width) * height &&
               std::ranges::all_of(picture.pixels, [&](Color32 pixel) { return pixel == color; });
    };
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    {
        const auto first = readBack(8, 4, Color::Red);
        // The first picture is still held while the second is read, so the two cannot share their
        // pixels.
        const auto held = readBack(8, 4, Color::Green);
        EXPECT_TRUE(onlyOf(*first, 8, 4, red));
        EXPECT_TRUE(onlyOf(*held, 8, 4, green));
    }
    // Both earlier pictures have been let go with the block above, so pixels of this very size are
    // free to be used again.
    EXPECT_TRUE(onlyOf(*readBack(8, 4, Color::Blue), 8, 4, blue));
    // A smaller and then a larger size must not inherit the length or the contents of what was
    // used before.
    EXPECT_TRUE(onlyOf(*readBack(5, 3, Color::Green), 5, 3, green));
    EXPECT_TRUE(onlyOf(*readBack(16, 8, Color::Red), 16, 8, red));
}

TEST(DrawingTest, OneFrameMeshIsGoneInTheNextFrame) {
    const DrawnScene scene("");
    Graphics::DrawMesh(Mesh::Named("cube"), {}, Material::Create("unlit"));
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 255, 255));
    // The step to the next frame is what ends the mesh; sampling the scene does not.
    StepFrames();
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(0, 0, 0));
}

/// Whether a frame drawn as onto the screen shows the box at x = 2 rather than at 0.
bool ScreenShowsBoxMoved(int size = DrawnScene::Size) {
    // Kept from call to call, so that successive drawings go to one surface, as they do with a
    // real screen.
    static const auto screen = Texture::CreateTarget(size, size);
    screen->Resize(size, size);
    const gl::Surface& surface = gl::TextureStore::SurfaceOf(*screen);
    DrawFrame(surface, surface.Area(), DrawPurpose::Frame);
    const Picture picture = screen->ToPicture();
    // The view spans x from -4 to 4, so x = 0 falls on half the width and x = 2 on three quarters
    // of it.
    const auto at = [&](float x) { return picture.At(FloorToInt((x + 4) / 8 * size), size / 2).r > 128; };
    // The box must show in exactly one of the two places; a blend of two frames or an empty
    // picture fails here.
    EXPECT_NE(at(0), at(2));
    return at(2);
}

TEST(DrawingTest, SmoothedFrameShowsTheCamerasPictureOfTheFrameBeforeWhileThatStandsForThisOne) {
    const DrawnScene scene(R"(<MeshRenderer name="Box" mesh="cube" material="materials/unlit"/>)");
    Graphics::Settings().antiAliasing = AntiAliasing::Fast;
    Transform& box = *scene.Get<MeshRenderer>("Box")->transform;
    const auto moveAndStep = [&](float x, int frames = 1) {
        box.SetPosition({x, 0, 0});
        StepFrames(frames);
    };
    // Holds a value back by a frame whenever the picture on the screen is a frame late, so that
    // things placed over the picture stay in line with it.
    InStepWithPicture<float> placeOnScreen;

    moveAndStep(0);
    EXPECT_FALSE(Graphics::ShowsFrameBefore());
    EXPECT_EQ(placeOnScreen(0), 0);
    EXPECT_FALSE(ScreenShowsBoxMoved()) << "the first frame";
    // From here the frame before has left a picture, and that one, with the box still at 0, goes
    // to the screen.
    moveAndStep(2);
    EXPECT_TRUE(Graphics::ShowsFrameBefore());
    EXPECT_EQ(placeOnScreen(2), 0) << "with the picture";
    EXPECT_EQ(placeOnScreen(2), 0) << "all through the frame";
    EXPECT_THAT(scene.At(2, 0), IsAboutColor(255, 255, 255)) << "a picture is of the world as it is";
    EXPECT_FALSE(ScreenShowsBoxMoved()) << "a frame late";
    // The box stays where it is for one more frame, and the screen catches up with it.
    moveAndStep(2);
    EXPECT_TRUE(ScreenShowsBoxMoved());

    // Two steps with no drawing between them: the kept picture is of an older frame than the last
    // one, so the present world is shown at once.
    moveAndStep(0, 2);
    EXPECT_FALSE(Graphics::ShowsFrameBefore());
    EXPECT_FALSE(ScreenShowsBoxMoved()) << "after a frame left out";
    moveAndStep(2);
    // A picture kept at another size cannot stand for this one, so the box is seen where it is
    // now; the same holds on the way back.
    EXPECT_TRUE(ScreenShowsBoxMoved(DrawnScene::Size * 2)) << "at another size";
    moveAndStep(0);
    EXPECT_FALSE(ScreenShowsBoxMoved()) << "back at the first size";

    moveAndStep(2);
    scene.camera->SetEnabled(false);
    // The copy is made from a disabled camera and has to be enabled. It has drawn nothing so far,
    // and the picture kept for the first camera must not be shown for it.
    const Ref<Camera> other = Instantiate(Ref<SceneObject>(scene.camera->sceneObject))->GetComponent<Camera>();
    other->SetEnabled(true);
    EXPECT_FALSE(Graphics::ShowsFrameBefore());
    EXPECT_TRUE(ScreenShowsBoxMoved()) << "through another camera";

    moveAndStep(0);
    Graphics::Settings().antiAliasing = AntiAliasing::Off;
    EXPECT_FALSE(ScreenShowsBoxMoved());
    moveAndStep(2);
    // The last frame was drawn without smoothing and left no picture to show, so both the screen
    // and the held value follow the world at once.
    Graphics::Settings().antiAliasing = AntiAliasing::Fast;
    EXPECT_FALSE(Graphics::ShowsFrameBefore());
    EXPECT_EQ(placeOnScreen(2), 2);
    EXPECT_TRUE(ScreenShowsBoxMoved()) << "after a frame drawn without smoothing";
}

TEST(DrawingTest, NumberedPassesDrawWithTheMaterialsValuesAndTemporaryTargetsAreLentAgainOnceLetGo) {
    // Covers the whole target whatever lies in it, as the quad's positions are used directly as
    // screen positions. SCALE has to be defined by the text put in front of it.
    const char* const fill = R"(#include "include/common.glsl"
#pragma depthTest false
uniform vec4 _Tint;
#ifdef VERTEX
void main() { gl_Position = vec4(aPosition.xy, 0.0, 1.0); }
#else
void main() { oColor = vec4(_Tint.rgb * SCALE, 1.0); }
#endif
)";
    const auto withScale = [&](const char* scale) { return fmt::format("#define SCALE {}\n{}", scale, fill); };
    const auto files = ResourceSet::FromFiles(
        "passes", std::map<std::string, std::string>{{"shaders/full.glsl", withScale("1.0")},
                                                     {"shaders/half.glsl", withScale("0.5")},
                                                     {"post.material", R"(<Material shader="full" _Tint="#FF8000">
                                          <Pass shader="half"/><Pass number="3" shader="full" blend="additive"/>
                                        </Material>)"},
                                                     {"bad.material", "<Material><Pass/></Material>"}});
    const auto material = files->Load<Material>("post");
    // A pass without a number takes 0, the other asks for 3, and the gap between them reads as
    // null instead of moving up.
    ASSERT_NE(material->GetPass(0), nullptr);
    EXPECT_EQ(material->GetPass(1), nullptr);
    EXPECT_EQ(material->GetPass(3)->state.blend, BlendMode::Additive);

    const std::shared_ptr<Texture> ping = TemporaryTargets::Take(4, 4);
    std::shared_ptr<Texture> pong = TemporaryTargets::Take(4, 4);
    EXPECT_NE(ping, pong) << "both are still held";
    DrawContext context(*ping);
    context.Clear(Color::Black);
    // The first pass halves the tint (255, 128, 0) to (128, 64, 0).
    context.Cover(*material, 0);
    EXPECT_THAT(ping->ToPicture().At(1, 1), IsAboutColor(128, 64, 0));
    context.Cover(*material, 1);
    EXPECT_THAT(ping->ToPicture().At(1, 1), IsAboutColor(128, 64, 0)) << "there is no pass 1";
    // Blended additively, the full tint comes on top of what is there: red stops at 255, and green
    // reaches 64 + 128, about 191.
    context.Cover(*material, 3);
    EXPECT_THAT(ping->ToPicture().At(1, 1), IsAboutColor(255, 191, 0));
    context.Cover(*material);
    EXPECT_THAT(ping->ToPicture().At(1, 1), IsAboutColor(255, 128, 0)) << "its own shader";

    // A plain pointer, kept just for comparison, since a second owner would stop the target from
    // being lent again.
    const Texture* const lent = pong.get();
    pong.reset();
    // The target taken here is let go again at the end of the statement, so it is free when the
    // next line asks, and is still not given out for another size.
    EXPECT_EQ(TemporaryTargets::Take(4, 4).get(), lent);
    EXPECT_NE(TemporaryTargets::Take(8, 4).get(), lent) << "another size";

    EXPECT_THROW(files->Load<Material>("bad"), std::exception) << "a pass without a shader";
}

}  // namespace
}  // namespace tavrik
