#pragma once

#include <optional>
#include <utility>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class ContextMenuMain;
class ScrollView;
class UiRect;
class X_Asset;

/// A property menu over the editor. Its children are its pages, of which one shows: the main page with the buttons, or
/// one that they open. Studio shows no such menu.
class ContextMenu : public Component {
public:
    static void Describe(Fields<ContextMenu>& fields);

    Ref<ContextMenuMain> MenuMain() const { return menuMain; }
    bool IsOpen() const;

    /// It takes the place of the editor's top buttons. Nothing happens while ConditionHandler::ContextMenu is blocked.
    virtual void Show();
    /// Also in Studio, where only its top bar's tabs open the game's menu.
    void ShowInAnyEdition();
    virtual void Hide();
    /// Fits the buttons to the selected asset, and goes back to the main page unless that is a character.
    virtual void UpdateMenu();
    /// Goes back to the main page.
    virtual void ResetMenu();
    /// In place of whichever page shows.
    void OpenPage(SceneObject& page);
    /// Deselects the asset, which hides its menu.
    void CloseMenu();

protected:
    void OnWake() override;
    virtual void SetButtonsActive(X_Asset&) {}

    Ref<ContextMenuMain> menuMain;

private:
    bool isTurningPage = false;
    bool isShownInStudio = false;  ///< Studio hides its menus as they wake, unless a tab of its top bar opened one.
};

/// A menu's main page, which updates the menu whenever it comes back. It lies across the top of the screen in either
/// shape; when it covers the selected asset's handles or they reach past the screen's sides, the editor camera glides
/// the least way that shows them below it and within the sides, and back when the menu closes unless the creator moved
/// it meanwhile.
class ContextMenuMain : public Component {
public:
    static void Describe(Fields<ContextMenuMain>& fields);

    Ref<Button> CloseButton() const { return closeButton; }
    /// As soon as the handles show: an asset dropped from the bar shows them only once it has come to rest.
    void KeepSelectionInSight();

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Ref<Button> closeButton;
    int framesBeforeClearing = 0;
    int framesWaitedForHandles = 0;
    /// Where the camera's rig stood before the menu moved it, and where it was sent last.
    std::optional<std::pair<Vector3, Vector3>> glide;
};

/// Makes the button on its object open a page of the menu above it.
class ContextMenuPageButton : public Component {
public:
    static void Describe(Fields<ContextMenuPageButton>& fields);

private:
    void OnWake() override;

    Ref<SceneObject> page;
};

/// Keeps a page clear of what is being edited: across the top of an upright screen, down the side of one turned
/// sideways, and no taller than its content. When it opens, the editor camera glides so that the selected asset and its
/// handles show beside it, and back when it closes, unless the creator has moved it meanwhile.
class PropertySheet : public Component {
public:
    static void Describe(Fields<PropertySheet>& fields);

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Back();
    void KeepSelectionInSight(UiRect& sheet, bool isUpright);

    Ref<ScrollView> body;
    float uprightHeight = 0;  ///< The body's limit, in points.
    float sidewaysWidth = 0;
    float keptClearBelow = 0;      ///< For the inventory bar, and the group toggle over its end.
    int framesBeforeClearing = 0;  ///< Until the sheet and the handles have been laid out.
    /// Where the camera's rig stood before the sheet moved it, and where it was sent.
    std::optional<std::pair<Vector3, Vector3>> glide;
};

}  // namespace tavrik
