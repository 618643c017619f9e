/*
 * Checks the post-effects pipeline in two ways: the buffer sizes it computes from its settings and
 * the screen, and the picture it puts on the screen. In the scene the world camera draws into a
 * render texture, and a second camera, switched on by the pipeline, shows the result. The scene
 * tests measure a white square in pixels, so squashing shows in its width and height and the glow
 * in the brightness beside it. After a change of window or of the enabled state, frames are
 * stepped before anything is read.
 */
#include <gtest/gtest.h>

#include "engine/io/picture.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "tests/support/test_world.h"
#include "world/effects/post/ios_post_effects.h"

namespace tavrik {
namespace {

using Size = IOSPostEffects::Size;

TEST(IOSPostEffects, BuffersTakeTheirSizesFromTheSettingsAndTheScreensShape) {
    struct Case {
        const char* what;
        Size screen;
        bool customSize;
        bool cheap;
        IOSPostEffects::BufferSizes expected;
    };
    // Expected sizes run camera, A, B, C, D, and an empty one stands for a buffer that is not
    // used. The custom size makes the longer side 1024 and keeps the shape: 720 / 1280 * 1024 =
    // 576. Buffer A is expected only at the screen's own size, and the cheap setting leaves just
    // the camera's buffer and D.
    const Case cases[] = {
        {"sideways", {1280, 720}, true, false, {{1024, 576}, {}, {256, 256}, {128, 128}, {256, 128}}},
        {"upright", {720, 1280}, true, false, {{576, 1024}, {}, {256, 256}, {128, 128}, {256, 128}}},
        {"the screen's own size",
         {1920, 1080},
         false,
         false,
         {{1920, 1080}, {512, 256}, {256, 256}, {128, 128}, {256, 128}}},
        {"cheap", {1280, 720}, true, true, {{1024, 576}, {}, {}, {}, {256, 128}}},
    };
    for (const Case& test : cases) {
        // A new object for each case, so no setting carries over from the one before.
        IOSPostEffects effects;
        effects.useCustomCamerabufferSize = test.customSize;
        effects.cheapPostEffects = test.cheap;
        const IOSPostEffects::BufferSizes sizes = effects.SizesFor(test.screen);
        for (const auto& [got, wanted, buffer] : {std::tuple{sizes.camera, test.expected.camera, "camera"},
                                                  {sizes.a, test.expected.a, "A"},
                                                  {sizes.b, test.expected.b, "B"},
                                                  {sizes.c, test.expected.c, "C"},
                                                  {sizes.d, test.expected.d, "D"}}) {
            EXPECT_EQ(got.width, wanted.width) << test.what << ", " << buffer;
            EXPECT_EQ(got.height, wanted.height) << test.what << ", " << buffer;
        }
    }
    IOSPostEffects rectangular;
    rectangular.SquareLowerDownSampleBuffers = false;
    // With squaring off, C is half as high as it is wide, where the cases above have 128 by 128.
    EXPECT_EQ(rectangular.SizesFor({1280, 720}).c, (Size{128, 64}));
}

/// A white square on black, seen through the pipeline, and a camera that shows its picture.
class PostEffectsScene : public testing::Test {
protected:
    void SetUp() override {
        // Set before the scene is made, so that the pipeline's first buffers already have this
        // shape.
        Screen::SetWindowSize(128, 64);
        // The second camera starts disabled and with no layers: it draws nothing of the world
        // itself, and the pipeline has to switch it on.
        root = InstantiateXml(R"(<Object>
            <Camera name="World" tag="MainCamera" position="0 0 -10" orthographic="true" orthographicSize="4"
                    clear="color" background="#000000">
              <IOSPostEffects cameraBlitMat="materials/post/mobile_post"/>
            </Camera>
            <Camera name="Screen" enabled="false" layers="" clear="color"><IOSPostEffectsFinalBlit/></Camera>
            <MeshRenderer name="Square" mesh="quad" material="materials/unlit" scale="2"/></Object>)");
        effects = root->GetComponentInChildren<IOSPostEffects>();
        StepFrames(2);
    }

    /// The widths of the square's rows and columns through the middle, and the brightness just beside it.
    struct Seen {
        int across = 0;
        int down = 0;
        int beside = 0;
    };
    static Seen Look() {
        const Picture picture = Graphics::DrawToPicture(Screen::Width(), Screen::Height());
        Seen seen;
        for (int x = 0; x < picture.width; ++x) {
            // Adds one for each bright pixel. The threshold of 200 keeps the square apart from its
            // glow, which must stay dimmer to be left out of the width.
            seen.across += picture.At(x, picture.height / 2).r > 200;
        }
        for (int y = 0; y < picture.height; ++y) {
            seen.down += picture.At(picture.width / 2, y).r > 200;
        }
        const int squareHalf = seen.across / 2;

        // The first column to the right of a centred square: at 16 across on a width of 128 it
        // fills columns 56 to 71, and this reads 72.
        seen.beside = picture.At(picture.width / 2 + squareHalf, picture.height / 2).r;
        return seen;
    }

    Ref<SceneObject> root;
    Ref<IOSPostEffects> effects;
};

TEST_F(PostEffectsScene, TheScreenShowsTheWorldUnsquashedWithAGlowAroundWhatIsBrightWhicheverWayTheScreenIsTurned) {
    ASSERT_TRUE(effects->IsRunning());
    EXPECT_EQ(effects->cameraRenderTexture->Size(), (Vector2{1024, 512}));
    const Seen wide = Look();
    // The view is 8 units high on 64 pixels, so a square of 2 units measures 16. One pixel is
    // allowed for the edge.
    EXPECT_NEAR(wide.across, 16, 1);
    EXPECT_NEAR(wide.down, 16, 1);
    EXPECT_GT(wide.beside, 8) << "the glow";

    Screen::SetWindowSize(64, 128);
    // Gives the pipeline time to replace its buffers by ones of the new shape.
    StepFrames(2);
    EXPECT_EQ(effects->cameraRenderTexture->Size(), (Vector2{512, 1024}));
    const Seen upright = Look();
    // Now 128 pixels show the 8 units of height, so the square doubles to 32. A buffer still
    // shaped for the wide window would make the two measures differ.
    EXPECT_NEAR(upright.across, 32, 1) << "not squashed";
    EXPECT_NEAR(upright.down, 32, 1);
    EXPECT_GT(upright.beside, 8);
}

TEST_F(PostEffectsScene, WithThePipelineOffTheCameraDrawsStraightToTheScreenAndTheBlitCameraStaysOff) {
    const Seen on = Look();
    effects->SetEnabled(false);
    StepFrames(2);
    // A camera without a target draws to the screen. Were the old texture left in place, the world
    // would no longer appear once the blit camera is off.
    EXPECT_EQ(root->transform->Find("World")->GetComponent<Camera>()->target, nullptr);
    EXPECT_FALSE(root->transform->Find("Screen")->GetComponent<Camera>()->IsEnabled());
    const Seen off = Look();
    // The square keeps its size without the pipeline; only the glow beside it goes.
    EXPECT_EQ(off.across, on.across);
    EXPECT_LT(off.beside, 4) << "no glow";
    // Switching on again has to restore the blit camera as well, not just the effects.
    effects->SetEnabled(true);
    StepFrames(2);
    EXPECT_TRUE(root->transform->Find("Screen")->GetComponent<Camera>()->IsEnabled());
}

}  // namespace
}  // namespace tavrik
