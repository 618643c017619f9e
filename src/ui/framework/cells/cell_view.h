#pragma once

#include <any>

#include "engine/ui/controls/recycling_list.h"

namespace tavrik {

/// The base of the cells that show one record in a recycling list.
class CellView : public ListCell {
public:
    /// The record is of whatever type the cell expects.
    virtual void SetData(int newDataIndex, std::any newData) {
        dataIndex = newDataIndex;
        data = std::move(newData);
    }
    int DataIndex() const { return dataIndex; }
    /// Null unless the record is of exactly that type.
    template <class Record>
    Record* DataAs() {
        return std::any_cast<Record>(&data);
    }

private:
    std::any data;
    int dataIndex = 0;
};

}  // namespace tavrik
