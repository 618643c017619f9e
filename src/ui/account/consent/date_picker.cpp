/*
 * Lets the user pick a date on wheels for the month, the day and the year. No wheel stores its
 * selection: it is worked out from the scroll position, and the controller turns the three indexes
 * into a date. Whenever a wheel stops, the controller compares the day with the length of the
 * month and scrolls the day wheel back if needed. OnWake must have filled the wheels before a date
 * is set. Confirming raises BirthDateSelectedEvent and then hides the picker.
 */
#include "ui/account/consent/date_picker.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/styling/flexible_ui.h"

namespace tavrik {

TAVRIK_REGISTER(DateCellView);
TAVRIK_REGISTER(DateWheelController);
TAVRIK_REGISTER(DatePickerController);

void DateCellView::Describe(Fields<DateCellView>& fields) {
    fields.Required("Label", &DateCellView::Label);
    fields.Required("ColorSchema", &DateCellView::ColorSchema);
}

void DateWheelController::Describe(Fields<DateWheelController>& fields) {
    fields.Required("scroller", &DateWheelController::scroller);
    fields.Required("cellTemplate", &DateWheelController::cellTemplate);
    fields.Add("cellSize", &DateWheelController::cellSize);
}

void DateWheelController::SetData(std::vector<std::string> texts) {
    data = std::move(texts);
    // Removing the old handler first keeps a second call of SetData from raising the event twice
    // for one stop.
    scroller->snapped.RemoveAll(this);
    scroller->snapped.Add(this, [this] { ScrollingStoppedEvent(); });
    scroller->SetDataSource(this);
}

int DateWheelController::SelectedIndex() const {
    // With cells of 44, a viewport of 220 and a scroll position of 440, the middle is at 550,
    // inside cell 12. The remainder brings a looped cell back to its entry, so among twelve months
    // that is index 0. Empty data gives 0 and avoids a division by zero.
    const float middle = scroller->ScrollPosition() + scroller->ViewportLength() / 2;
    return data.empty() ? 0 : static_cast<int>(middle / cellSize) % static_cast<int>(data.size());
}

void DateWheelController::SelectIndex(int index, float seconds) {
    scroller->JumpTo(index, 0.5f, seconds);
}

Ref<ListCell> DateWheelController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<DateCellView> cell = list.TakeCell(cellTemplate);
    cell->Label->SetPlainText(data[dataIndex]);
    return cell;
}

// The selection moves with the scroll position, without an event of its own, so the visible cells
// are recoloured every frame.
void DateWheelController::LateUpdate() {
    using Scheme = FlexibleUIColorScheme::ColorScheme;
    const int selected = SelectedIndex();
    for (const Ref<ListCell>& cell : scroller->VisibleCells()) {
        cell.As<DateCellView>()->ColorSchema->SetColorScheme(cell->ListDataIndex() == selected ? Scheme::Secondary
                                                                                               : Scheme::LightGrey);
    }
}

void DatePickerController::Describe(Fields<DatePickerController>& fields) {
    fields.Required("monthsWheel", &DatePickerController::monthsWheel);
    fields.Required("daysWheel", &DatePickerController::daysWheel);
    fields.Required("yearsWheel", &DatePickerController::yearsWheel);
    fields.Method("OnBirthDateSelected", &DatePickerController::OnBirthDateSelected);
}

void DatePickerController::OnWake() {
    constexpr float CorrectionSeconds = 0.5f;
    const auto fill = [this](DateWheelController& wheel, int first, int last, std::string (*textOf)(int)) {
        std::vector<std::string> texts;
        for (int number = first; number <= last; ++number) {
            texts.push_back(textOf(number));
        }
        wheel.SetData(std::move(texts));
        wheel.ScrollingStoppedEvent.Add(this, [this] { LimitDay(CorrectionSeconds); });
    };
    // Index 0 stands for January, for day 1 and for MinYear, and the getters add these offsets
    // back.
    fill(*monthsWheel, 1, 12,
         [](int month) { return Localize(DateTime::FromCalendar({.year = MinYear, .month = month}).ToText("MMMM")); });
    // The wheel lists all 31 days whatever the month, and LimitDay deals with the ones a month
    // lacks.
    fill(*daysWheel, 1, MaxDayCount, [](int day) { return (day < 10 ? "0" : "") + ToText(day); });
    fill(*yearsWheel, MinYear, MaxYear, [](int year) { return ToText(year); });
}

Task<> DatePickerController::SetDate(std::optional<DateTime> date) {
    const CalendarTime day = date.value_or(DateTime::Now()).Calendar();
    // The wheels fill in the frame in which they wake.
    co_await NextFrame();
    monthsWheel->SelectIndex(day.month - 1);
    daysWheel->SelectIndex(day.day - 1);
    // A year outside the wheel goes to its nearest end: 1850 selects index 0, and 2150 selects
    // index 200.
    yearsWheel->SelectIndex(std::clamp(day.year, MinYear, MaxYear) - MinYear);
}

// Takes the day before the first of the next month. For December 2023, 12 / 12 carries the year to
// 2024 and 12 % 12 + 1 gives January, so the result is 31. For February 2024, the day before 1
// March is the 29th.
int DatePickerController::DaysInSelectedMonth() const {
    const int month = GetSelectedMonth();
    const CalendarTime nextMonth{.year = GetSelectedYear() + month / 12, .month = month % 12 + 1};
    return DateTime::FromCalendar(nextMonth).AddDays(-1).Calendar().day;
}

void DatePickerController::LimitDay(float seconds) {
    if (!IsSelectedDateValid()) {
        // With 30 February 2023 on the wheels, the month has 28 days and the day wheel moves to
        // index 27.
        daysWheel->SelectIndex(DaysInSelectedMonth() - 1, seconds);
    }
}

DateTime DatePickerController::GetSelectedDate() {
    // The correction takes no time here, because the day is read from the wheel's position right
    // afterwards, and a wheel still moving would give the old day.
    LimitDay(0);
    return DateTime::FromCalendar({.year = GetSelectedYear(), .month = GetSelectedMonth(), .day = GetSelectedDay()});
}

void DatePickerController::OnBirthDateSelected() {
    BirthDateSelectedEvent(GetSelectedDate());
    sceneObject->SetActive(false);
}

}  // namespace tavrik
