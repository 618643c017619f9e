#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class Image;
class MenuSoundBubblePanel;
class RichTranslationText;
class X_AudioBubble;

struct AudioVolumeClipNameCellData {
    std::string clipName;
    Ref<MenuSoundBubblePanel> controller;
};

/// One clip to choose.
class AudioVolumeClipNameCellView : public CellView {
public:
    static void Describe(Fields<AudioVolumeClipNameCellView>& fields);

    void SetData(int newDataIndex, std::any newData) override;
    /// Lights it while its clip is the area's.
    void RefreshCellView() override;

private:
    void OnClick();

    Ref<RichTranslationText> translation;
    Ref<Image> background;
    Ref<Image> icon;
    Color textSelectColor;
    Color textDeSelectColor;
    Color buttonSelectColor;
    Color buttonDeSelectColor;
};

/// The page of a sound area. It offers the style's sounds, and plays the chosen one for as long as it is open.
class MenuSoundBubblePanel : public Component, public ListDataSource {
public:
    static constexpr const char* NoClip = "None";
    static constexpr float CellSize = 80;

    static void Describe(Fields<MenuSoundBubblePanel>& fields);

    void UpdateMenu();
    /// NoClip for an area without one.
    std::string ChosenClip() const;
    void Choose(const std::string& clipName);

    int GetNumberOfCells() override { return static_cast<int>(clipNames.size()); }
    float GetCellViewSize(int) override { return CellSize; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    void OnEnable() override { UpdateMenu(); }
    void OnDisable() override;
    void SetUpScrollRect();
    void ShowChoice();

    Ref<AudioVolumeClipNameCellView> audioClipNameCellTemplate;
    Ref<RecyclingList> recyclingList;
    std::vector<std::string> clipNames;
    Ref<X_AudioBubble> selectedAudioBubble;
};

}  // namespace tavrik
