/*
 * Shows a long list through a few cells, made only for the items in the viewport and its
 * look-ahead. Measure turns the source's sizes into running sums in starts, and every position is
 * worked out from those. ShowCellsInView then recycles the cells that left and asks the source for
 * the missing ones, which TakeFromPool can supply. While cells are built or recycled, isFilling
 * holds off nested passes, and a reload asked for meanwhile waits in needsReload for the next
 * LateUpdate. A looping list repeats its items over several rounds and is kept near the middle
 * one.
 */
#include "engine/ui/controls/recycling_list.h"

#include <algorithm>

#include "engine/object/scope_exit.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {
namespace {

/// A coasting list starts to snap below this speed, in points a second.
constexpr float SnapSpeed = 150;

}  // namespace

TAVRIK_REGISTER(ListCell);
TAVRIK_REGISTER(RecyclingList);

void RecyclingList::Describe(Fields<RecyclingList>& fields) {
    fields.Base<UiComponent>();
    fields.Add("dataSource", &RecyclingList::source);
    fields.Add("spacing", &RecyclingList::spacing);
    fields.Add("padding", &RecyclingList::padding);
    fields.Add("loops", &RecyclingList::loops);
    fields.Add("lookAheadBefore", &RecyclingList::lookAheadBefore);
    fields.Add("lookAheadAfter", &RecyclingList::lookAheadAfter);
    fields.Add("snaps", &RecyclingList::snaps);
    fields.Add("snapSeconds", &RecyclingList::snapSeconds);
    fields.Add("snapped", &RecyclingList::snapped);
}

// Looked up at first use and then kept. The same object must carry a ScrollView.
ScrollView& RecyclingList::GetScrollView() const {
    if (!scrollView) {
        scrollView = GetComponent<ScrollView>();
    }
    return *scrollView;
}

Axis RecyclingList::Along() const {
    return GetScrollView().horizontal ? AxisX : AxisY;
}

void RecyclingList::OnEnable() {
    needsReload |= CellCount() == 0;
    // The view may move the content after this component's own late update.
    GetScrollView().onValueChanged.Add(this, &RecyclingList::ShowCellsInView);
}

void RecyclingList::OnDisable() {
    if (scrollView) {
        scrollView->onValueChanged.RemoveAll(this);
    }
    // A drag from before the disabling must not cause a snap after the next enabling.
    owesSnap = false;
}

// The reload goes first, because ShowCellsInView does nothing while one is due. A drag stops any
// glide and leaves a snap owed, which is paid once the list is let go and has slowed down.
void RecyclingList::LateUpdate() {
    if (needsReload) {
        ReloadKeepingPosition();
    }
    ShowCellsInView();

    const ScrollView& view = GetScrollView();
    if (view.IsDragging()) {
        glide.Stop();
        owesSnap = snaps;
    } else if (owesSnap && view.velocity.Length() < SnapSpeed) {
        Snap();
    }
}

void RecyclingList::SetDataSource(Ref<ListDataSource> newSource) {
    source = newSource;
    needsReload = true;
}

void RecyclingList::Reload(float normalizedPosition) {
    // A data source may answer the building of a cell with more data.
    needsReload = isFilling;
    if (!isFilling) {
        glide.Stop();
        RecycleAll();
        Measure();
        // For a loop the fraction is of one round: 0.5 of a 600 point round is 300, which Limited
        // then moves to the middle round.
        SetScrollPosition(normalizedPosition * (loops ? starts.back() : GetScrollView().Range()[Along()]));
    }
}

void RecyclingList::ReloadKeepingPosition() {
    needsReload = isFilling;
    if (!isFilling) {
        RecycleAll();
        Resize();
    }
}

// Takes new sizes but keeps the scroll position in points. Cells stay in use if the number of
// items is unchanged.
void RecyclingList::Resize() {
    if (isFilling) {
        needsReload = true;
        return;
    }
    // Read before Measure, which changes the content's length and may so shift the offset.
    const float position = ScrollPosition();
    const int countBefore = CellCount();
    Measure();
    if (CellCount() != countBefore) {
        // Another count changes which item a cell index stands for. With no items left, PlaceCell
        // would also divide by zero.
        RecycleAll();
    }
    for (const Ref<ListCell>& cell : VisibleCells()) {
        PlaceCell(*cell);
    }
    SetScrollPosition(position);
}

void RecyclingList::RefreshVisible() {
    for (const Ref<ListCell>& cell : VisibleCells()) {
        cell->RefreshCellView();
    }
}

// Includes cells in the look-ahead, in order of cell index. Entries for which the source gave no
// cell are left out.
std::vector<Ref<ListCell>> RecyclingList::VisibleCells() const {
    std::vector<Ref<ListCell>> cells;
    for (const auto& [index, cell] : shownCells) {
        if (cell) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Null if the item has no cell now. In a loop an item can have several, and the one with the
// lowest cell index is returned.
Ref<ListCell> RecyclingList::CellAt(int dataIndex) const {
    const auto cells = VisibleCells();
    const auto found = std::ranges::find(cells, dataIndex, [](const auto& cell) { return cell->listDataIndex; });
    return found == cells.end() ? nullptr : *found;
}

float RecyclingList::ScrollPosition() const {
    return GetScrollView().Offset()[Along()];
}

void RecyclingList::SetScrollPosition(float position) {
    GetScrollView().SetOffset(Along(), Limited(position));
    ShowCellsInView();
}

float RecyclingList::ViewportLength() const {
    return GetScrollView().Viewport().Size()[Along()];
}

bool RecyclingList::IsScrolling() const {
    return GetScrollView().IsDragging() || GetScrollView().velocity != Vector2::Zero;
}

void RecyclingList::JumpTo(int dataIndex, float alignment, float seconds) {
    if (needsReload) {
        ReloadKeepingPosition();
    }
    if (CellCount() == 0) {
        return;
    }
    float distance = PositionFor(std::clamp(dataIndex, 0, CellCount() - 1), alignment) - ScrollPosition();
    if (Rounds() > 1) {
        // Takes the shorter way round: with a round of 600, a distance of 500 becomes -100.
        distance = static_cast<float>(std::remainder(distance, starts.back()));
    }
    glide.Stop();
    glide = StartRoutine(Glide(distance, sceneObject->IsActiveInHierarchy() ? seconds : 0));
}

void RecyclingList::BringIntoView(int dataIndex, float seconds) {
    if (needsReload) {
        ReloadKeepingPosition();
    }
    if (CellCount() == 0) {
        return;
    }
    const int cellIndex = std::clamp(dataIndex, 0, CellCount() - 1);
    const float start = StartOf(cellIndex), length = LengthOf(cellIndex), from = ScrollPosition();
    // Moves no further than needed. With a viewport of 500 at position 200, a cell from 650 to 750
    // gives 250. A cell longer than the viewport is shown from its start.
    float to = from;
    if (start < from || length > ViewportLength()) {
        to = start;
    } else if (start + length > from + ViewportLength()) {
        to = start + length - ViewportLength();
    }
    if (to != from) {
        glide.Stop();
        glide = StartRoutine(Glide(to - from, sceneObject->IsActiveInHierarchy() ? seconds : 0));
    }
}

void RecyclingList::Snap() {
    owesSnap = false;
    if (CellCount() > 0) {
        glide.Stop();
        // A cell index covers the gap after the cell too, so half the spacing is added to split
        // the gap evenly. With cells of 100 and a spacing of 20, a middle at 105 looks up 115 and
        // gets the first cell, while 112 looks up 122 and gets the second.
        glide = StartRoutine(SnapTo(CellIndexAt(ScrollPosition() + (ViewportLength() + spacing) / 2)));
    }
}

Task<> RecyclingList::SnapTo(int cellIndex) {
    // Worked out before the wait, since the number of items may change during the glide.
    const int dataIndex = cellIndex % CellCount();
    co_await Glide(PositionFor(cellIndex, 0.5f) - ScrollPosition(), snapSeconds);
    snapped(dataIndex);
}

Task<> RecyclingList::Glide(float distance, float seconds) {
    GetScrollView().StopMovement();
    const float from = ScrollPosition();
    // In a loop the target may lie outside the middle round, as SetScrollPosition wraps each step.
    const float to = Rounds() > 1 ? from + distance : Limited(from + distance);
    for (float elapsed = 0; elapsed < seconds; elapsed += Clock::UnscaledDeltaTime()) {
        // Fast at first, then slowing: after half the time an eighth of the distance is left, 50
        // points of 400.
        SetScrollPosition(Lerp(to, from, std::pow(1 - elapsed / seconds, 3.f)));
        co_await NextFrame();
    }
    SetScrollPosition(to);
}

// An odd number, so that the middle round has enough rounds on both sides to fill the viewport and
// look-ahead. With a round of 600 and 700 points in use it is 2 * (1 + 1) + 1 = 5.
int RecyclingList::Rounds() const {
    if (!loops || starts.back() < 1) {
        return 1;
    }
    const float inUse = ViewportLength() + std::max(lookAheadBefore, lookAheadAfter);
    return 2 * (FloorToInt(inUse / starts.back()) + 1) + 1;
}

// With starts of 0, 110, 220 and 330, cell 7 is item 1 of round 2 and starts at 660 + 110 = 770,
// plus the padding.
float RecyclingList::StartOf(int cellIndex) const {
    const int round = cellIndex / CellCount();
    return static_cast<float>(padding.Leading(Along()) + round * starts.back() + starts[cellIndex % CellCount()]);
}

float RecyclingList::LengthOf(int cellIndex) const {
    const int item = cellIndex % CellCount();
    return static_cast<float>(starts[item + 1] - starts[item] - spacing);
}

int RecyclingList::CellIndexAt(float position) const {
    const double inside = position - padding.Leading(Along());
    const int round = Rounds() > 1 ? std::clamp(FloorToInt(inside / starts.back()), 0, Rounds() - 1) : 0;
    // The cell is the one before the first start beyond the position: with starts of 0, 110, 220
    // and 330, 115 finds 220 and so gives item 1. The clamp gives padding and overshoot to the
    // nearest end cell.
    const auto after = std::ranges::upper_bound(starts, inside - round * starts.back());
    return round * CellCount() + std::clamp(static_cast<int>(after - starts.begin()) - 1, 0, CellCount() - 1);
}

// An alignment of 0 puts the cell at the viewport's start, 0.5 in its middle and 1 at its end.
float RecyclingList::PositionFor(int cellIndex, float alignment) const {
    return StartOf(cellIndex) - (ViewportLength() - LengthOf(cellIndex)) * alignment;
}

float RecyclingList::Limited(float position) const {
    if (Rounds() == 1) {
        return Clamp(position, 0, GetScrollView().Range()[Along()]);
    }
    const auto round = static_cast<float>(starts.back());
    const int roundsBefore = Rounds() / 2;
    // With five rounds of 600 the result lies from 1200 up to 1800, so 100 becomes 1300, where the
    // same items show.
    return roundsBefore * round + Repeat(position, round);
}

// There is one more start than there are items, the last being the length of a round with its
// closing gap. The list is built aside, so the old starts stay whole while the source is being
// asked.
void RecyclingList::Measure() {
    std::vector<double> measured{0};
    for (int index = 0, count = source ? source->GetNumberOfCells() : 0; index < count; ++index) {
        measured.push_back(measured.back() + std::max(source->GetCellViewSize(index), 0.f) + spacing);
    }
    starts = std::move(measured);
    SizeContent();
}

void RecyclingList::SizeContent() {
    // No gap follows the last cell, so one spacing comes off.
    const double cells = CellCount() > 0 ? Rounds() * starts.back() - spacing : 0;
    Content().SetLength(Along(), static_cast<float>(cells + padding.Sum(Along())));
}

void RecyclingList::Wrap() {
    // The number of rounds depends on the viewport and look-ahead, which may have changed since
    // Measure.
    SizeContent();
    // A real wrap is a whole round, so half of one tells it from a rounding difference.
    if (std::abs(Limited(ScrollPosition()) - ScrollPosition()) > starts.back() / 2) {
        GetScrollView().SetOffset(Along(), Limited(ScrollPosition()));
    }
}

void RecyclingList::ShowCellsInView() {
    if (isFilling || needsReload || !IsActiveAndEnabled() || CellCount() == 0) {
        return;
    }
    isFilling = true;
    const ScopeExit done([this] { isFilling = false; });
    if (Rounds() > 1) {
        Wrap();
    }

    const float position = ScrollPosition();
    const int first = CellIndexAt(position - lookAheadBefore);
    // The far edge is exclusive: a cell that starts exactly there is not needed yet.
    const int last = CellIndexAt(std::nextafter(position + ViewportLength() + lookAheadAfter, 0.f));
    // Recycling comes before showing, so that the new cells can reuse those just returned to the
    // pool.
    while (!shownCells.empty() && shownCells.begin()->first < first) {
        Recycle(shownCells.begin()->first);
    }
    while (!shownCells.empty() && shownCells.rbegin()->first > last) {
        Recycle(shownCells.rbegin()->first);
    }
    // The source may have lost items since the reload, and must not be asked for those.
    const auto exists = [this](int index) { return source && index % CellCount() < source->GetNumberOfCells(); };
    // Stops as soon as the source asks for a reload, since the starts are then out of date.
    for (int index = first; index <= last && !needsReload; ++index) {
        if (!shownCells.contains(index) && exists(index)) {
            ShowCell(index);
        }
    }
}

void RecyclingList::ShowCell(int cellIndex) {
    // The entry is made first, so that a source that fails is not asked again in every frame.
    Ref<ListCell>& cell = shownCells[cellIndex];
    cell = source->GetCellView(*this, cellIndex % CellCount(), cellIndex);
    if (cell) {
        cell->listDataIndex = cellIndex % CellCount();
        cell->listCellIndex = cellIndex;
        cell->isInList = true;
        PlaceCell(*cell);
        cellVisibilityChanged(*cell);
    }
}

void RecyclingList::PlaceCell(ListCell& cell) const {
    const float start = StartOf(cell.listCellIndex);
    const float end = start + LengthOf(cell.listCellIndex);
    UiRect& rect = cell.GetRect();
    if (Along() == AxisX) {
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetOffsets({start, padding.bottom}, {end, -padding.top});
    } else {
        rect.SetAnchors({0, 1}, {1, 1});
        // Offsets count upwards from the top edge, so a cell from 110 to 210 gets its top at -110
        // and its bottom at -210.
        rect.SetOffsets({padding.left, -end}, {-padding.right, -start});
    }
}

void RecyclingList::Recycle(int cellIndex) {
    // The entry leaves the map before the events, so handlers no longer find this cell among the
    // visible ones.
    const Ref<ListCell> cell = shownCells.extract(cellIndex).mapped();
    if (cell) {
        cellWillRecycle(*cell);
    }
    // Checked again, as a handler of cellWillRecycle may have destroyed the cell.
    if (cell) {
        cell->isInList = false;
        cell->sceneObject->SetActive(false);
        pools[cell->poolId].push_back(cell);
        cellVisibilityChanged(*cell);
    }
}

void RecyclingList::RecycleAll() {
    // Reloads that handlers ask for are put off meanwhile. The former value is restored, not
    // false, so an outer pass keeps its guard.
    const ScopeExit done([this, wasFilling = std::exchange(isFilling, true)] { isFilling = wasFilling; });
    // From the last, so that a reload hands each item the cell that it had.
    while (!shownCells.empty()) {
        Recycle(shownCells.rbegin()->first);
    }
}

// Pools are kept by template, and cells destroyed while waiting are dropped first. A new cell is
// made inactive and switched on only after its poolId is set, which Recycle needs to return it to
// the right pool.
Ref<ListCell> RecyclingList::TakeFromPool(ListCell& cellTemplate) {
    std::vector<Ref<ListCell>>& pool = pools[cellTemplate.InstanceId()];
    std::erase(pool, nullptr);
    if (pool.empty()) {
        pool.push_back(Instantiate(Ref(&cellTemplate), {.parent = Content().transform, .active = false}));
    }
    const Ref<ListCell> cell = pool.back();
    pool.pop_back();
    cell->poolId = cellTemplate.InstanceId();
    cell->sceneObject->SetActive(true);
    return cell;
}

}  // namespace tavrik
