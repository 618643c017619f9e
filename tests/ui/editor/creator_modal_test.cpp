/*
 * Checks that the modal box shows its title, raises its show event and runs the action it was
 * given at most once for each showing.
 */
#include "ui/editor/creator/creator_modal.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/text/text_label.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(CreatorModalTest, ShowsItsTextsAndConfirmsOnce) {
    const Ref<SceneObject> root = InstantiateXml(R"(<Object template="ui/editor/studio/creator_modal"/>)");
    // The search includes inactive objects, so it finds the box even while it is hidden.
    const Ref<creator::Modal> modal = root->GetComponentInChildren<creator::Modal>(Include::Inactive);
    ASSERT_TRUE(modal);
    int shown = 0;
    int confirmed = 0;
    modal->onShowModal.Add(modal, [&shown] { ++shown; });
    modal->SetTitle("Leave the game?").SetMessage("It is saved.").ShowModal([&confirmed] { ++confirmed; });
    StepFrames(1);
    EXPECT_TRUE(modal->sceneObject->IsActiveInHierarchy());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(modal->title->Text(), "Leave the game?");
    modal->OnConfirm();
    modal->OnConfirm();
    EXPECT_EQ(confirmed, 1) << "A second confirm does nothing";
    EXPECT_FALSE(modal->sceneObject->IsActiveSelf()) << "A confirm closes the box";

    // Shown again with a fresh action, so a count that stays at 1 proves that the cancel dropped
    // this action too.
    modal->ShowModal([&confirmed] { ++confirmed; });
    modal->OnCancel();
    modal->OnConfirm();
    EXPECT_EQ(confirmed, 1) << "A cancel drops the action";
    EXPECT_FALSE(modal->sceneObject->IsActiveSelf());
}

}  // namespace
}  // namespace tavrik
