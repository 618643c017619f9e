/*
 * Types, pastes and taps into text fields and checks the text, the selection and the events that
 * follow. Focus rebuilds the screen with one field and taps it, so a test can run through several
 * setups in a row; keys and pastes then go to the field that has the focus. Where events are
 * logged their order counts: submit comes before end, and end before deselect.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/input/input.h"
#include "engine/platform/desktop.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "tests/engine/controls/control_bench.h"

namespace tavrik {
namespace {

class InputFields : public ControlBench {
protected:
    void Focus(const std::string& attributes, const std::string& tag = "TextBox") {
        // Show replaces root without removing the old overlay, whose field would otherwise stay on
        // screen under the same name.
        DestroyNow(root);
        Show("<" + tag + R"( name="Field" anchor="topLeft" width="200" )" + attributes + "/>");
        field = Get<InputField>("Field");
        driver.Tap("Field");
    }

    void Keys(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            driver.Key(name);
        }
    }

    void Paste(const std::string& text) {
        Clipboard::SetText(text);
        driver.Key("Ctrl+V");
    }

    Ref<InputField> field;
};

TEST_F(InputFields, EditByWholeLettersAndWords) {
    Focus("");
    driver.Type("<b>big</b> cafe\u0301 بيت");
    EXPECT_EQ(field->label->ShownText(), field->Text());
    // Removes the last word, the space, and then e together with its combining accent, which count
    // as one letter.
    Keys({"Ctrl+Backspace", "Backspace", "Backspace"});
    EXPECT_EQ(field->Text(), "<b>big</b> caf");
    // Cuts "caf", pastes it in front, deletes "<" and selects "b" for the typed é to replace. The
    // caret then stands at 4, counted in letters and not in bytes.
    Keys({"Ctrl+Shift+Left", "Ctrl+X", "Home", "Ctrl+V", "Delete", "Shift+Right"});
    driver.Type("é");
    EXPECT_EQ(field->Text(), "café>big</b> ");
    EXPECT_EQ(field->CaretPosition(), 4);

    field->SetText("x");
    Keys({"Backspace", "Backspace", "Delete"});
    EXPECT_EQ(field->Text(), "");
}

TEST_F(InputFields, TakeOnlyWhatTheirTypeAndLimitsAllow) {
    // A minus survives in front but not later, a decimal keeps its first separator and an address
    // its first @. On a single line the two-character line break turns into one space, the control
    // character goes and the invalid byte becomes U+FFFD.
    const struct {
        const char* attributes;
        const char* pasted;
        const char* expected;
    } cases[] = {{R"(contentType="integer")", "-1a2-.5", "-125"},
                 {R"(contentType="decimal")", "12,5.0 m", "12,50"},
                 {R"(contentType="email")", " a@b@c .test\n", "a@bc.test"},
                 {R"(contentType="alphanumeric")", "Zoë_7!", "Zoë7"},
                 {R"(characterLimit="3")", "äöüß", "äöü"},
                 {R"(readOnly="true")", "no", ""},
                 {"", "a\r\nb\x01\xFF", "a b\uFFFD"},
                 {R"(lineMode="multiLine" lineLimit="2")", "a\nb\nc", "a\nb"}};
    for (const auto& [attributes, pasted, expected] : cases) {
        Focus(attributes);
        Paste(pasted);
        EXPECT_EQ(field->Text(), expected) << attributes;
    }
}

TEST_F(InputFields, APasswordIsNeitherShownNorCopied) {
    Focus(R"(contentType="password")");
    driver.Type("gehëim");
    // Two steps left of the end put the caret right after ë, which Backspace removes whole.
    Keys({"Left", "Left", "Backspace", "Ctrl+A", "Ctrl+C"});
    EXPECT_EQ(field->Text(), "gehim");
    EXPECT_TRUE(driver.IsVisible("•••••"));
    EXPECT_EQ(Clipboard::Text(), "");
}

TEST_F(InputFields, EveryWayOfLosingFocusEndsTheEditOnce) {
    const std::pair<std::function<void()>, const char*> endings[] = {
        {[&] { driver.Key("Return"); }, "submit end deselect "},
        {[&] { driver.Key("Escape"); }, "end deselect "},
        {[&] { driver.TapAt({300, 600}); }, "end deselect "},
        {[&] { field->SetInteractable(false); }, "end deselect "},
        {[&] { field->transform->Parent()->sceneObject->SetActive(false); }, "end deselect "},
        {[&] { DestroyNow(field->sceneObject); }, "end deselect "}};
    for (const auto& [end, expected] : endings) {
        Focus("");
        // The listeners belong to root, which outlives the field, so even its destruction can be
        // logged. The step after the ending would bring out a repeated event.
        Log(field->onSubmit, "submit");
        Log(field->onEndEdit, "end");
        Log(field->onDeselect, "deselect");
        end();
        driver.Step();
        EXPECT_EQ(TakeLog(), expected);
        EXPECT_FALSE(Input::IsTyping());
    }
}

TEST_F(InputFields, ThePressThatEndsTheEditAlsoReachesTheControlUnderIt) {
    Show(
        R"(<Column anchor="topLeft" width="300"><TextBox name="Field"/><TextButton name="Send" text="Send"/></Column>)");
    field = Get<InputField>("Field");
    Log(field->onEndEdit, "end");
    Log(Get<Button>("Send")->onClick, "send");
    driver.Tap("Field");
    driver.Type("hello");
    driver.Tap("Send");
    // The press ends the edit and the release clicks, hence the order.
    EXPECT_EQ(TakeLog(), "end send ");
    EXPECT_FALSE(Input::IsTyping());
}

TEST_F(InputFields, AChatLineCanStayOpenAfterSubmitting) {
    Focus("");
    // Runs within the submit, before the edit would end, and Activate has to keep the focus
    // through that. The argument is read after the field has been emptied, so it must not refer to
    // the field's live text.
    field->onSubmit.Add(root, [&](const std::string& text) {
        field->SetText("");
        field->Activate();
        log += text + " ";
    });
    for (const char* line : {"hi", "there"}) {
        driver.Type(line);
        driver.Key("Return");
    }
    EXPECT_EQ(TakeLog(), "hi there ");
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(InputFields, ThePointerPlacesTheCaretAndSelects) {
    Focus(R"(text="alpha beta")");
    // The pauses keep the focusing tap, the double tap and the drag from counting as one run of
    // clicks.
    driver.Wait(0.5);
    driver.TapAt({70, 24});
    driver.TapAt({70, 24});
    EXPECT_EQ(field->SelectedText(), "beta");
    driver.Wait(0.5);
    driver.Drag({190, 24}, {2, 24});
    EXPECT_EQ(field->SelectedText(), "alpha beta");
}

TEST_F(InputFields, TheCaretStaysInViewOfALongText) {
    for (const char* tag : {"TextBox", "TextArea"}) {
        Focus("", tag);
        // 300 letters overflow the box sideways and the area downwards, so the view has to follow
        // the caret either way.
        driver.Type(std::string(300, 'w'));
        for (const char* key : {"End", "Up", "Ctrl+Home"}) {
            driver.Key(key);
            EXPECT_TRUE(Get<UiRect>("Viewport")->ContainsScreenPoint(Get<UiRect>("Caret")->ScreenRect().Center()))
                << tag << " after " << key;
        }
    }
}

}  // namespace
}  // namespace tavrik
