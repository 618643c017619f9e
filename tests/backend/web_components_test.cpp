/*
 * Checks that the scroll fixer changes a view's wheel step after five events of one kind in a row,
 * even while the view is inactive.
 */
#include "backend/web/web_components.h"

#include "engine/ui/controls/scroll_view.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(WebScrolling, FiveEventsInARowSwitchEvenHiddenViews) {
    const auto root = InstantiateXml(R"(<ScrollViewSensitivityWebFixer>
        <ScrollView name="List" active="false" wheelStep="1" content="#Content"><UiRect name="Content"/></ScrollView>
    </ScrollViewSensitivityWebFixer>)");
    const auto fixer = root->GetComponent<ScrollViewSensitivityWebFixer>();
    const auto view = root->GetComponentInChildren<ScrollView>(Include::Inactive);
    // The run carries over between entries. In "ttttwtttt" the w breaks it, leaving four t and a
    // step of 1; the next "t" is the fifth and gives 20. The w entries repeat this up to 60.
    const std::pair<std::string, float> steps[] = {{"ttttwtttt", 1}, {"t", 20}, {"wwwwtwwww", 20}, {"w", 60}};
    for (const auto& [events, wheelStep] : steps) {
        for (const char kind : events) {
            fixer->TrySwapMode(kind == 't');
        }
        EXPECT_EQ(view->wheelStep, wheelStep) << events;
    }
}

}  // namespace
}  // namespace tavrik
