/*
 * Tests two interface components through what they report to the outside: the links handed to the
 * host, and the events raised as an object comes into view. Both are built from markup, then
 * driven by a click or by stepped frames.
 */
#include "core/components/rich_text_link_opener.h"
#include "core/components/visibility_info.h"
#include "engine/platform/host.h"
#include "engine/ui/text/text_label.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(CoreComponentsTest, ALabelOpensWebLinksButNoFiles) {
    const auto screen = InstantiateXml(R"(<Overlay><Label anchor="center"><RichTextLinkOpener/></Label></Overlay>)");
    const auto opener = screen->GetComponentInChildren<RichTextLinkOpener>();
    const auto clickLinkTo = [&](const std::string& address) {
        // The text is set before the click position is taken, so the centre is that of the label
        // as it now stands and falls on the link.
        opener->text->SetText("<link=\"" + address + "\">read this</link>");
        PointerEvent click{.position = opener->text->GetRect().ScreenRect().Center()};
        opener->OnPointerClick(click);
    };
    clickLinkTo("file:///etc/passwd");
    clickLinkTo("https://tavrik.example/");

    int handled = 0;
    // Once something listens to the event, the click goes to the listener and the host is not
    // asked to open the link.
    opener->OnLinkClicked.Add(opener, [&] { ++handled; });
    clickLinkTo("https://handled.example/");
    EXPECT_EQ(handled, 1);
    EXPECT_THAT(HeadlessHost::Get().openedLinks, testing::ElementsAre("https://tavrik.example/"));
}

TEST(CoreComponentsTest, VisibilityIsToldAtFirstAndThenOnlyOnChange) {
    InstantiateXml("<Camera/>");
    const auto info = InstantiateXml(R"(<VisibilityInfo position="50 0 5"/>)")->GetComponent<VisibilityInfo>();
    std::string told;
    info->visibleEvent.Add(info, [&] { told += "seen "; });
    info->invisibleEvent.Add(info, [&] { told += "hidden "; });
    StepFrames(3);
    // The object moves from 50 units off to the side to straight ahead of the camera.
    info->transform->SetPosition({0, 0, 5});
    StepFrames(3);
    // Six frames give just two reports, and the first comes although the object had never been
    // visible.
    EXPECT_EQ(told, "hidden seen ");
}

}  // namespace
}  // namespace tavrik
