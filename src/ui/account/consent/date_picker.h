#pragma once

#include <optional>

#include "engine/io/date_time.h"
#include "engine/ui/controls/recycling_list.h"

namespace tavrik {

class FlexibleUIColorScheme;
class TextLabel;

class DateCellView : public ListCell {
public:
    static void Describe(Fields<DateCellView>& fields);

    Ref<TextLabel> Label;
    Ref<FlexibleUIColorScheme> ColorSchema;
};

/// A looping wheel of texts, of which the one in the middle is selected.
class DateWheelController : public Component, public ListDataSource {
public:
    static void Describe(Fields<DateWheelController>& fields);

    Event<> ScrollingStoppedEvent;

    void SetData(std::vector<std::string> texts);
    int SelectedIndex() const;
    void SelectIndex(int index, float seconds = 0);

    int GetNumberOfCells() override { return static_cast<int>(data.size()); }
    float GetCellViewSize(int) override { return cellSize; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    void LateUpdate() override;

    Ref<RecyclingList> scroller;
    Ref<DateCellView> cellTemplate;
    float cellSize = 44;
    std::vector<std::string> data;
};

/// Picks a birth date on three wheels. Its layout is `DatePicker`.
class DatePickerController : public Component {
public:
    static constexpr int MinYear = 1900;
    static constexpr int MaxYear = 2100;
    static constexpr int MaxDayCount = 31;
    static void Describe(Fields<DatePickerController>& fields);

    Event<DateTime> BirthDateSelectedEvent;

    /// Without a date, today.
    Task<> SetDate(std::optional<DateTime> date);
    bool IsSelectedDateValid() const { return GetSelectedDay() <= DaysInSelectedMonth(); }
    /// A day that the month lacks first moves to its last.
    DateTime GetSelectedDate();

private:
    void OnWake() override;
    void LimitDay(float seconds);
    void OnBirthDateSelected();
    int GetSelectedDay() const { return daysWheel->SelectedIndex() + 1; }
    int GetSelectedMonth() const { return monthsWheel->SelectedIndex() + 1; }
    int GetSelectedYear() const { return yearsWheel->SelectedIndex() + MinYear; }
    int DaysInSelectedMonth() const;

    Ref<DateWheelController> monthsWheel;
    Ref<DateWheelController> daysWheel;
    Ref<DateWheelController> yearsWheel;
};

}  // namespace tavrik
