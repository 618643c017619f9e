#pragma once

#include <memory>
#include <vector>

#include "engagement/tutorials/contextual_tutorials_data.h"
#include "ui/framework/cells/cell_view.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class RichTranslationText;
class TextLabel;

/// One lesson of the list: its title, a tick once watched, and a tap that plays it.
class ContextualTutorialsSettingsMenuCellView : public CellView {
public:
    static void Describe(Fields<ContextualTutorialsSettingsMenuCellView>& fields);

    void SetData(int newDataIndex, std::any newData) override;
    void OnButtonClicked();
    void OnContextualTutorialClosed(ContextualTutorialsEnum tutorial, bool completed);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> button;
    Ref<RichTranslationText> tutorialTitle;
    Ref<SceneObject> tutorialCheckMark;
    std::shared_ptr<ContextualTutorialsData> contextualTutorialsData;
};

/// The list's rows, from the service's table.
class ContextualTutorialsSettingsMenuScrollerController : public Component, public ListDataSource {
public:
    static void Describe(Fields<ContextualTutorialsSettingsMenuScrollerController>& fields);

    void LoadData(const std::vector<std::shared_ptr<ContextualTutorialsData>>& table);

    int GetNumberOfCells() override { return static_cast<int>(dataList.size()); }
    float GetCellViewSize(int) override { return cellViewSize; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    void OnWake() override;

    Ref<RecyclingList> scroller;
    Ref<ContextualTutorialsSettingsMenuCellView> contextualTutorialsSettingsMenuCellView;
    std::vector<std::shared_ptr<ContextualTutorialsData>> dataList;
    float cellViewSize = 56;
};

/// Every video lesson, to watch again or for the first time.
class ContextualTutorialsSettingsMenu : public AnimatedPanel {
public:
    static void Describe(Fields<ContextualTutorialsSettingsMenu>& fields);
    static void Open();

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    Task<> ShowRoutine() override;

    Ref<ContextualTutorialsSettingsMenuScrollerController> contextualTutorialsSettingsMenuScrollerController;
};

/// Its button opens the list of lessons.
class ContextualTutorialsSettingsButtonHandler : public Component {
public:
    static void Describe(Fields<ContextualTutorialsSettingsButtonHandler>& fields);
    void OnContextualTutorialButtonClicked();

private:
    void OnWake() override;
    void OnDestroy() override;

    Ref<Button> button;
};

/// Counts the lessons not yet watched: all of them, or those listed. The badge, its label's parent, shows only above 0.
class ContextualTutorialsCounter : public Component {
public:
    static void Describe(Fields<ContextualTutorialsCounter>& fields);

    void UpdateContextualTutorialCount();

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<TextLabel> contextualTutorialsCountText;
    std::vector<ContextualTutorialsEnum> contextualTutorialsEnums;
};

}  // namespace tavrik
