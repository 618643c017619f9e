#pragma once

#include <map>

#include "engine/ui/controls/scroll_view.h"

namespace tavrik {

class RecyclingList;

/// One cell of a recycling list; the base of the classes that show a row's data.
class ListCell : public UiComponent {
public:
    /// Which item it shows. The list sets these after the data source has given the cell.
    int ListDataIndex() const { return listDataIndex; }
    /// Equal to the data index, unless the list loops.
    int CellIndex() const { return listCellIndex; }
    /// False while it waits in the pool.
    bool IsShown() const { return isInList; }

    /// For RecyclingList::RefreshVisible.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingList;

    int listDataIndex = 0;
    int listCellIndex = 0;
    int poolId = 0;
    bool isInList = false;
};

/// The role of the object that tells a recycling list what to show.
class ListDataSource {
public:
    virtual int GetNumberOfCells() = 0;
    /// Along the list, in points.
    virtual float GetCellViewSize(int dataIndex) = 0;
    /// Takes a cell from the list with TakeCell, and fills it. It is only asked as the item comes near the viewport.
    virtual Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;

protected:
    ~ListDataSource() = default;
};

/// A list of any length that has cells only for what is in view. It runs along the axis of its object's scroll view,
/// whose content it sizes and fills; that content has no layout group.
class RecyclingList : public UiComponent {
public:
    static void Describe(Fields<RecyclingList>& fields);

    /// After a cell was shown or put away; see its IsShown.
    Event<ListCell&> cellVisibilityChanged;
    Event<ListCell&> cellWillRecycle;
    /// Gives the data index that it came to rest on.
    Event<int> snapped;

    // A change of these three shows at the next Reload or Resize.
    float spacing = 0;
    Insets padding;
    bool loops = false;

    /// How far beyond the viewport's ends cells are kept, in points.
    float lookAheadBefore = 0;
    float lookAheadAfter = 0;
    /// After a drag it comes to rest with a cell in the middle.
    bool snaps = false;
    float snapSeconds = 0.25f;

    /// It reloads later in this frame, unless Reload is called first.
    void SetDataSource(Ref<ListDataSource> newSource);
    Ref<ListDataSource> DataSource() const { return source; }
    /// An active cell made from that template: one from its pool, or else a new one.
    template <std::derived_from<ListCell> Cell>
    Ref<Cell> TakeCell(const Ref<Cell>& cellTemplate) {
        return static_cast<Cell*>(TakeFromPool(*cellTemplate).Get());
    }

    /// Asks for everything anew, and goes to that share of the whole way.
    void Reload(float normalizedPosition = 0);
    void ReloadKeepingPosition();
    /// Asks for the sizes anew and keeps the cells, unless their number changed.
    void Resize();
    void RefreshVisible();

    /// As of the last reload.
    int CellCount() const { return static_cast<int>(starts.size()) - 1; }
    std::vector<Ref<ListCell>> VisibleCells() const;
    /// Empty when that item has no cell now.
    Ref<ListCell> CellAt(int dataIndex) const;

    /// In points from the start.
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float ViewportLength() const;
    /// While it is dragged or coasts.
    bool IsScrolling() const;
    /// Brings the item to the viewport's start (0), middle (0.5) or end (1), as far as the list's ends allow.
    void JumpTo(int dataIndex, float alignment = 0, float seconds = 0);
    /// Scrolls the least way that shows the whole item, or its start when it is longer than the viewport.
    void BringIntoView(int dataIndex, float seconds = 0);
    /// Glides to the cell nearest the middle.
    void Snap();

    ScrollView& GetScrollView() const;
    UiRect& Content() const { return *GetScrollView().content; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Axis Along() const;
    /// A looping list lays its items out several times over, and stays within the middle round.
    int Rounds() const;
    float StartOf(int cellIndex) const;
    float LengthOf(int cellIndex) const;
    int CellIndexAt(float position) const;
    float PositionFor(int cellIndex, float alignment) const;
    float Limited(float position) const;

    void Measure();
    void SizeContent();
    void Wrap();
    void ShowCellsInView();
    void ShowCell(int cellIndex);
    void PlaceCell(ListCell& cell) const;
    void Recycle(int cellIndex);
    void RecycleAll();
    Ref<ListCell> TakeFromPool(ListCell& cellTemplate);
    Task<> Glide(float distance, float seconds);
    Task<> SnapTo(int cellIndex);

    Ref<ListDataSource> source;
    std::vector<double> starts{0};  ///< Of each item within a round, and last the round's length.
    std::map<int, Ref<ListCell>> shownCells;
    std::map<int, std::vector<Ref<ListCell>>> pools;
    mutable Ref<ScrollView> scrollView;
    TaskHandle glide;
    bool needsReload = false;
    bool isFilling = false;
    bool owesSnap = false;
};

}  // namespace tavrik
