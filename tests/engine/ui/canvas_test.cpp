/*
 * Shows UI markup, mostly on a 400 by 300 screen, and checks what the pointer hits, what is drawn
 * and how much goes into the mesh. Show fills the canvas under root and Named finds objects in it,
 * while the page and world canvas tests set the window size and build root themselves. Drawn
 * shapes are measured by summing red over an opaque black ground, which adds none of its own, so
 * the sum can be compared with plain geometry.
 */
#include "engine/ui/canvas.h"

#include "engine/io/picture.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drawing/canvas_drawing.h"
#include "engine/ui/drawing/canvas_walk.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/list_states.h"
#include "engine/ui/mask.h"
#include "engine/ui/text/text_label.h"
#include "engine/ui/walked_canvas.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tavrik {
namespace {

class UiCanvas : public CanvasFixture {
protected:
    static std::string NamesAt(Vector2 point) {
        std::string names;
        for (const auto& graphic : GraphicsAt(point)) {
            names += graphic->sceneObject->name;
        }
        return names;
    }

    Picture Draw(const std::string& children) {
        Show("<Image name='Ground' color='#000000'/>" + children);
        return Graphics::DrawToPicture(400, 300);
    }

    /// How many pixels' worth of red there are.
    static float RedArea(const Picture& picture) {
        float area = 0;
        for (const Color32 pixel : picture.pixels) {
            // A partly covered or translucent pixel counts by its share, so smooth edges add up to
            // the true area: a red of 128 adds about 0.5.
            area += pixel.r / 255.f;
        }
        return area;
    }
};

TEST_F(UiCanvas, HitsComeFrontFirstAndObeyCanvasesGroupsAndMasks) {
    Show(R"(<Graphic name="A"/>
            <Box name="Group" size="100">
              <CanvasGroup alpha="0"/><Mask cornerRadius="50"/>
              <Graphic name="B" size="400"/>
              <Graphic name="Top" size="400"><Canvas overridesSorting="true" sortOrder="1"/></Graphic>
            </Box>
            <Graphic name="C"><Canvas/></Graphic>
            <Graphic name="Deaf" hitTarget="false"/>
            <Graphic name="Vanished" scale="0"/>)");
    // Group spans 150 to 250 across and 100 to 200 down. Its alpha of 0 does not keep B from being
    // hit, and Top's sort order puts it before C, though C comes later in the markup.
    EXPECT_EQ(NamesAt({200, 150}), "TopCBA");
    // 45 px off the centre both ways is about 64 px away, outside the mask's radius of 50, so B
    // drops out; Top, sorted on a canvas of its own, is not held by the mask.
    EXPECT_EQ(NamesAt({155, 105}), "TopCA");
    Named<Canvas>("C")->SetEnabled(false);
    Named<CanvasGroup>("Group")->blocksPointer = false;
    EXPECT_EQ(NamesAt({200, 150}), "A");
    // A and Deaf: refusing hits does not hide a graphic, while alpha 0 hides those in Group.
    ASSERT_EQ(VisibleGraphics().size(), 2u);

    Named<CanvasGroup>("Group")->interactable = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*Named("B")));
    // A group of its own that ignores its parents cuts B off from Group's refusal of both
    // interaction and pointer, so B can be hit again.
    Named("B")->sceneObject->AddComponent<CanvasGroup>()->ignoresParents = true;
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*Named("B")));
    EXPECT_EQ(NamesAt({200, 150}), "BA");
}

// The pointer's walk leaves out what a mask that does not show the point holds, and what a canvas that takes no pointer
// holds, and finds what the whole walk finds.
TEST_F(UiCanvas, ThePointersWalkLeavesOutOnlyWhatCannotBeHit) {
    Show(R"(<Graphic name="Back"/>
            <Box name="Clip" size="100"><Mask/>
              <Graphic name="Inside" size="60"/>
              <Box size="100" rotation="0 0 45"><Graphic name="Turned" size="60"/></Box>
              <Box size="40"><Mask/><Graphic name="Deep" size="400"/></Box>
              <Graphic name="Wide" size="400"/>
            </Box>
            <Box name="Hidden" active="false"><Graphic name="Gone"/></Box>
            <Box name="Deaf"><Canvas receivesPointer="false"/><Graphic name="Mute"/></Box>)");
    // Visits run back to front, the reverse of the hits.
    const auto visited = [&](Vector2 point) {
        std::string names;
        WalkCanvasForPointer(*root->GetComponent<Canvas>(), point,
                             [&](Graphic& graphic, const InheritedLook&) { names += graphic.sceneObject->name; });
        return names;
    };
    // At 175, 125 the point is 25 px off the centre both ways. Deep's mask reaches 20 px, so Deep
    // is not visited. Turned has no mask of its own and is visited, but its diamond ends where the
    // two distances sum to about 42, and here they sum to 50.
    const struct {
        Vector2 point;
        const char* hits;
        const char* visits;
    } cases[] = {
        {{200, 150}, "WideDeepTurnedInsideBack", "BackInsideTurnedDeepWide"},
        {{175, 125}, "WideInsideBack", "BackInsideTurnedWide"},
        {{100, 150}, "Back", "Back"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(NamesAt(each.point), each.hits) << each.point.x << ' ' << each.point.y;
        EXPECT_EQ(visited(each.point), each.visits) << each.point.x << ' ' << each.point.y;
    }
    Named("Hidden")->sceneObject->SetActive(true);
    Named<Canvas>("Deaf")->receivesPointer = true;
    EXPECT_EQ(NamesAt({100, 150}), "MuteGoneBack");
    Named<Mask>("Clip")->SetEnabled(false);
    // Without Clip's mask, Wide reaches from 0 to 400 and covers the point; Deep is still held by
    // its own mask.
    EXPECT_EQ(NamesAt({100, 150}), "MuteGoneWideBack");
}

// While a canvas of its own inside another is walked, what lies under it still has the outer one for its root, and what
// lies elsewhere, under another canvas, its own.
TEST_F(UiCanvas, AWalkOfACanvasTellsTheRootOfWhatLiesUnderItAlone) {
    Show(R"(<Box name="Panel"><Canvas overridesSorting="true" sortOrder="2"/>
              <Box name="Deeper"><Canvas/><Graphic name="Button"/></Box>
            </Box>
            <Graphic name="Beside"/>)");
    const Ref<SceneObject> other = InstantiateXml(R"(<Canvas><Graphic name="Elsewhere"/></Canvas>)");
    const Canvas* outer = root->GetComponent<Canvas>().Get();
    const Ref<Graphic> elsewhere = other->transform->FindDescendant("Elsewhere")->GetComponent<Graphic>();
    {
        const WalkedCanvas walk(*Named<Canvas>("Panel"));
        EXPECT_EQ(Canvas::RootOf(*Named("Button")), outer);
        EXPECT_EQ(Canvas::RootOf(*Named("Beside")), outer);
        EXPECT_EQ(Canvas::RootOf(*elsewhere), other->GetComponent<Canvas>().Get());
        {
            const WalkedCanvas inner(*other->GetComponent<Canvas>());
            EXPECT_EQ(Canvas::RootOf(*elsewhere), other->GetComponent<Canvas>().Get());
            EXPECT_EQ(Canvas::RootOf(*Named("Button")), outer);
        }
    }
    // Panel's sort order of 2 brings Button to the front although Beside comes later in the
    // markup.
    EXPECT_EQ(NamesAt({200, 150}), "ButtonElsewhereBeside");
    DestroyNow(other);
}

TEST_F(UiCanvas, ShapesCoverTheAreaThatGeometrySays) {
    constexpr float Disc = Pi * 50 * 50;
    // Areas are in full-red pixels. A 10 px black border leaves 80 * 80 = 6,400; a 25 px ring is 1
    // - (25/50)^2 = 0.75 of the disc; 0.7 of a disc at alpha 0x80 counts as 0.35. A quarter of the
    // 400 px pill is 100 px wide and must equal a whole disc, so the filled part is rounded at
    // both ends and not cut off straight. The turned masks overlap in 100 * 50 = 5,000.
    const std::pair<std::string, float> cases[] = {
        {"<Image name='A' size='100' offset='0.3'/>", 10'000},
        {"<Image name='A' size='100' rotation='0 0 30'/>", 10'000},
        {"<Image name='A' size='100' radius='inf'/>", Disc},
        {"<Image name='A' size='100' radius='inf' hollow='true' border='25'/>", Disc * 0.75f},
        {"<Image name='A' size='100' border='10' borderColor='#000000'/>", 6'400},
        {"<Image name='A' size='100' gradient='#000000'/>", 5'000},
        {"<Image name='A' size='100' fill='upwards' fillAmount='0.25'/>", 2'500},
        {"<Image name='A' size='400 100' radius='inf' fill='leftwards' fillAmount='0.25'/>", Disc},
        {"<Image name='A' size='100' radius='inf' fill='clockwise' fillAmount='0.7' color='#FFFFFF80'/>", Disc * 0.35f},
        {"<Box size='100'><Mask cornerRadius='50'/><Image name='A' size='400'/></Box>", Disc},
        {"<Box size='100' rotation='0 0 45'><Mask/><Box size='400 50'><Mask/><Image name='A'/></Box></Box>", 5'000},
        {"<Box><CanvasGroup alpha='0.5'/><Image name='A' size='100' tint='#808080'/></Box>", 2'500},
    };
    for (const auto& [shape, area] : cases) {
        EXPECT_NEAR(RedArea(Draw(shape)), area, area * 0.01f) << shape;
    }
    const Picture quarter = Draw("<Image name='A' size='100' fill='clockwise' fillAmount='0.25'/>");
    EXPECT_EQ(quarter.At(225, 175).r, 255);
    EXPECT_EQ(quarter.At(175, 175).r, 0);
}

TEST_F(UiCanvas, ATextureIsFittedSlicedAndGrayed) {
    // Twice as wide as high: a green middle between red quarters.
    Picture stripes(40, 20, {255, 0, 0});
    for (int index = 0; index < 400; ++index) {
        // Fills columns 10 to 29 over all 20 rows: index 21, for example, gives column 11 of row
        // 1.
        stripes.At(10 + index % 20, index / 20) = {0, 255, 0};
    }
    const auto draw = [&](const std::string& attributes) {
        Draw("<Image name='A' size='100' " + attributes + "/>");
        Named<Image>("A")->sprite = Texture::FromPicture(stripes);
        return Graphics::DrawToPicture(400, 300);
    };
    // Stretched to 100 by 100, half is red: 5,000. Contained, it is 100 by 50, so 2,500; covering,
    // it is 200 wide and the red quarters are cut away. Slices keep 12 px at each side unscaled,
    // 10 of them red, so 2 * 10 * 100 = 2,000.
    EXPECT_NEAR(RedArea(draw("")), 5'000, 100);
    EXPECT_NEAR(RedArea(draw("fit='contain'")), 2'500, 100);
    EXPECT_NEAR(RedArea(draw("fit='cover'")), 0, 200);
    EXPECT_NEAR(RedArea(draw("slices='0 12'")), 2'000, 100);
    const Color32 gray = draw("grayOut='1'").At(200, 150);
    EXPECT_TRUE(gray.r == gray.g && gray.g == gray.b && gray.r > 100);
}

TEST_F(UiCanvas, TextStaysWholeWhenTheAtlasFillsUp) {
    const float before = RedArea(Draw("<Label name='Text' text='Whole'/>"));
    EXPECT_GT(before, 50);
    UiMesh mesh;
    PaintScreenCanvases(mesh, Screen::Size());
    const auto firstPage = mesh.batches.back().texture;
    Named<TextLabel>("Text")->SetText("WM");
    // 200 sizes in quarter steps, each needing large glyphs of its own, are enough to push the
    // atlas off its first page.
    for (float size = 150; size < 200; size += 0.25f) {
        Named<TextLabel>("Text")->SetFontSize(size);
        PaintScreenCanvases(mesh, Screen::Size());
    }
    EXPECT_NE(firstPage, mesh.batches.back().texture);
    // Compared exactly, since a glyph still pointing at the old page would change the picture.
    EXPECT_EQ(RedArea(Draw("<Label name='Text' text='Whole'/>")), before);
}

TEST_F(UiCanvas, ALongMaskedListIsOneDrawOfWhatCanBeSeen) {
    Show(R"(<Box margin="20"><Mask cornerRadius="16"/>
              <Column name="List" anchor="top">
                <Row name="Row"><Emblem icon="star"/><Label text="Row"/><Badge text="1"/></Row>
              </Column>
            </Box>)");
    const auto paint = [&](int moreRows) {
        for (int row = 0; row < moreRows; ++row) {
            Instantiate(Named("Row"), Named("List")->transform);
        }
        UiMesh mesh;
        PaintScreenCanvases(mesh, Screen::Size());
        EXPECT_EQ(mesh.batches.size(), 1u);
        return mesh.indices.size();
    };
    const std::size_t aScreenful = paint(10);
    // The 11 rows of the first call already fill the masked box, so 200 more must add no indices.
    EXPECT_EQ(paint(200), aScreenful);
}

TEST_F(UiCanvas, WhatAnOpaquePageHidesIsNotDrawn) {
    Screen::SetWindowSize(1080, 1920);
    root = InstantiateXml(R"(<Object><Screen><Label text="Below"/></Screen>
                                     <Screen name="Top"><CanvasGroup/></Screen></Object>)");
    const auto corners = [] {
        UiMesh mesh;
        PaintScreenCanvases(mesh, Screen::Size());
        return mesh.vertices.size();
    };
    // One rectangle, Top's own; nothing of the page under it, text included, reaches the mesh.
    EXPECT_EQ(corners(), 4u);
    Named<CanvasGroup>("Top")->alpha = 0.9f;
    // Once Top lets the lower page through, two page rectangles make 8 vertices and the letters of
    // Below add more.
    EXPECT_GT(corners(), 8u);
}

TEST_F(UiCanvas, AWorldCanvasIsSeenAndHitThroughTheCamera) {
    Screen::SetWindowSize(400, 300);
    // The view is 3 units high over 300 px, so 100 px a unit. Near is centred at x = 200 + 100 =
    // 300 and Far at 350, one unit further back; they overlap from 300 to 350, where the point at
    // 325 lies.
    root = InstantiateXml(R"(<Object>
        <Camera name="Eye" position="0 0 -5" orthographic="true" orthographicSize="1.5" clear="color" background="#000000"/>
        <WorldCanvas name="Near" position="1 0 0" size="100" receivesPointer="true"><Image color="#FF0000"/></WorldCanvas>
        <WorldCanvas name="Far" position="1.5 0 1" size="100" receivesPointer="true"><Image color="#0000FF"/></WorldCanvas>
        <WorldLabel position="-1 0 0" text="Hello" color="#00FF00"/>
      </Object>)");
    EXPECT_EQ(NamesAt({325, 150}), "NearFar");
    EXPECT_EQ(NamesAt({200, 150}), "");
    EXPECT_THAT(Place("Near"), IsRect(250, 100, 100, 100));
    const Picture picture = Graphics::DrawToPicture(400, 300);
    // 10,000 red pixels mean that Near is whole and that Far does not cover it where they overlap.
    EXPECT_NEAR(RedArea(picture.Cropped(200, 0, 200, 300)), 10'000, 150);
    EXPECT_GT(std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.g > 200; }), 200);
}

TEST_F(UiCanvas, AListShowsOneStateAtATime) {
    Show(R"(<ListStatus name="Status" state="loading" emptyTitle="No games"><Label text="Retry"/></ListStatus>)");
    const auto words = [] {
        std::string shown;
        for (const auto& visible : VisibleGraphics()) {
            const auto label = visible.graphic.As<TextLabel>();
            shown += label ? label->Text() : "";
        }
        return shown;
    };
    // Retry belongs to the failed state: neither loading nor an empty list shows it.
    EXPECT_EQ(words(), "");
    Named<ListStates>("Status")->ShowCount(0);
    EXPECT_EQ(words(), "No games");
    Named<ListStates>("Status")->Show(ListState::Failed);
    EXPECT_THAT(words(), testing::AllOf(testing::StartsWith("That"), testing::EndsWith("Retry")));
    Named<ListStates>("Status")->ShowCount(3);
    EXPECT_TRUE(VisibleGraphics().empty());
}

TEST_F(UiCanvas, TheKitLoadsAndAMisspeltIconDoesNot) {
    for (const std::string& file : ResourceSet::App().List("ui/kit")) {
        // Templates are loaded by name without the extension, so the file name is cut at its last
        // dot.
        EXPECT_NO_THROW(ResourceSet::App().LoadTemplate(file.substr(0, file.rfind('.')))) << file;
    }
    EXPECT_NO_THROW(Instantiate("gallery/widgets"));
    EXPECT_THROW(Show("<Icon icon='play_arow'/>"), ContentError);
}

}  // namespace
}  // namespace tavrik
