#include "engine/ui/hit_test.h"
#include "engine/ui/text/shaped_text.h"
#include "engine/ui/text/text_label.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tavrik {
namespace {

class UiText : public CanvasFixture {
protected:
    // The text is set on the finished label and not written into the XML, so tags and broken bytes
    // reach the label unchanged. Each call replaces the whole canvas, so a label from an earlier
    // call must not be used afterwards.
    Ref<TextLabel> Write(const std::string& text, const std::string& attributes = "") {
        Show("<Label name='Text' anchor='topLeft' fontSize='20' lineHeight='1' " + attributes + "/>");
        Named<TextLabel>("Text")->SetText(text);
        return Named<TextLabel>("Text");
    }
};

TEST_F(UiText, TagsAreTakenOutAndAllElseStays) {
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a<color=#FF000080>b</b>c</color><br>d", "abc\nd"},
        {"1 < 2 > 0 <3 <unknown> <color=nonsense> <size=0>", "1 < 2 > 0 <3 <unknown> <color=nonsense> <size=0>"},
        {"<<b>a</b></i><", "<a<"},
        {"bad \xFF\xC3", "bad \uFFFD\uFFFD"},
    };
    for (const auto& [source, shown] : cases) {
        EXPECT_EQ(Write(source)->ShownText(), shown);
    }
}

TEST_F(UiText, AUsersWordsCannotCarryTags) {
    const std::string hostile = "</b><size=200><link=\"evil\">x<lt>";
    auto label = Write("<b>" + EscapeRichText(hostile) + "</b>");
    EXPECT_EQ(label->ShownText(), hostile);
    EXPECT_TRUE(label->Links().empty());
    label->SetPlainText(hostile);
    EXPECT_EQ(label->ShownText(), hostile);
    // One line of 20 shows that the size tag in the words had no effect.
    EXPECT_EQ(label->PreferredHeight(), 20);
}

TEST_F(UiText, LinesBreakBetweenWordsAndEndInAnEllipsis) {
    const std::string words = "one two three four five six";
    EXPECT_EQ(Write(words)->LineCount(), 1);
    EXPECT_EQ(Write(words, "width='100'")->LineCount(), 3);
    // A word wider than the line is broken inside.
    EXPECT_EQ(Write("Unpronounceable", "width='100'")->LineCount(), 2);
    EXPECT_EQ(Write("one\n")->LineCount(), 2);
    EXPECT_EQ(Write("")->PreferredHeight(), 20);
    // A height limits the lines as well: two take 40 of the 45, and a third would need 60.
    for (const char* limit : {"width='100' lines='2'", "size='100 45'"}) {
        EXPECT_EQ(Write(words, limit)->LineCount(), 2);
        EXPECT_TRUE(Write(words, limit)->IsTruncated());
    }
    // The text may shrink from 20 to fit. Down to 8 that is enough, down to 18 it is not.
    EXPECT_FALSE(Write(words, "width='150' lines='1' minFontSize='8'")->IsTruncated());
    EXPECT_TRUE(Write(words, "width='150' lines='1' minFontSize='18'")->IsTruncated());
}

TEST_F(UiText, OtherScriptsFindAFontAndArabicJoins) {
    for (const auto& glyph : ShapedText("∞ ● مرحبا שלום नमस्ते <icon=play_arrow>", {}).glyphs) {
        // Glyph 0 is the one a font shows for a character it lacks.
        EXPECT_NE(glyph.index, 0u);
    }
    const ShapedText joined("ببب", {});
    // The same letter three times: only joined shapes give the first and the last different
    // widths.
    EXPECT_NE(joined.letters[0].advance, joined.letters[2].advance);
}

TEST_F(UiText, LabelsOfOneTextMeasureAsTheirOwnStylesAsk) {
    Show(R"(<Row><Label name="A" fontSize="20" text="0/2"/><Label name="B" fontSize="20" text="0/2"/>
              <Label name="Larger" fontSize="30" text="0/2"/><Label name="Bold" fontSize="20" weight="bold" text="0/2"/>
            </Row>)");
    const auto width = [&](std::string_view name) { return Named<TextLabel>(name)->PreferredWidth(); };
    const float usual = width("A");
    EXPECT_EQ(width("B"), usual);
    EXPECT_NEAR(width("Larger"), usual * 1.5f, 0.01f);
    EXPECT_GT(width("Bold"), usual);
    // Changing one label must leave the measure of another with the same old text alone.
    Named<TextLabel>("B")->SetText("0/20");
    EXPECT_GT(width("B"), usual);
    EXPECT_EQ(width("A"), usual);
}

// Each Hebrew letter takes two bytes, so the space is at 4 and the digits at 5 and 6.
TEST_F(UiText, ARightToLeftParagraphStartsOnTheRight) {
    const auto label = Write("אב 12", "width='200' pivot='0 1'");
    EXPECT_NEAR(label->CaretRect(0).x, 200, 0.01);
    EXPECT_LT(label->CaretRect(2).x, label->CaretRect(0).x);
    // The digits inside it still run to the right.
    EXPECT_GT(label->CaretRect(7).x, label->CaretRect(6).x);
    EXPECT_LT(label->CaretRect(7).x, label->CaretRect(4).x);
    EXPECT_EQ(label->CaretOffsetAt({199, -10}), 0);
}

TEST_F(UiText, TheCaretStopsBetweenWholeLettersAndComesBackFromItsPlace) {
    const auto label = Write("ae\u0301 wrapped\nلا", "width='85' plain='true'");
    std::vector<int> stops{0};
    while (stops.back() < std::ssize(label->Text())) {
        stops.push_back(label->NextCaretOffset(stops.back()));
        EXPECT_EQ(label->PreviousCaretOffset(stops.back()), stops[stops.size() - 2]);
    }
    // The e and its accent form one stop, from 1 to 4. The last two Arabic letters keep a stop
    // between them at 15, though fonts usually draw them as one shape.
    EXPECT_THAT(stops, testing::ElementsAre(0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17));
    for (const int stop : stops) {
        EXPECT_EQ(label->CaretOffsetAt(label->CaretRect(stop).Center()), stop);
    }
    // The ends are given backwards. Offset 7 lies inside the wrapped word on the second line,
    // hence two rects.
    const auto selection = label->SelectionRects(7, 1);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_NEAR(selection[0].x, label->CaretRect(1).x, 0.01);
    EXPECT_NEAR(selection[1].Max().x, label->CaretRect(7).x, 0.01);
}

TEST_F(UiText, OnlyItsLinksTakeThePointer) {
    const auto label = Write("Read <link=\"https://a.example/?b=c\">this</link>\n<link=two>that</link>");
    EXPECT_THAT(label->Links(), testing::ElementsAre("https://a.example/?b=c", "two"));
    // Here y counts from the bottom of the screen: the first line covers 300 to 280 and the second
    // 280 to 260.
    EXPECT_EQ(label->LinkAt({65, 290}), 0);
    EXPECT_EQ(label->LinkAt({10, 270}), 1);
    EXPECT_EQ(label->LinkAt({10, 290}), std::nullopt);
    EXPECT_EQ(GraphicsAt({65, 290}).size(), 1u);
    EXPECT_TRUE(GraphicsAt({10, 290}).empty());
}

}  // namespace
}  // namespace tavrik
