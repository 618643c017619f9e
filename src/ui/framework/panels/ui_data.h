#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

namespace tavrik {

/// Marks a plain struct as something to hand to a panel. Fill it by name: `InboxData{.unread = 3}`.
struct IUiData {};

/// What a panel was opened with: one IUiData of any type, or nothing. Copies share it.
class UiData {
public:
    UiData() = default;
    UiData(std::nullptr_t) {}
    template <std::derived_from<IUiData> Data>
    UiData(Data data) : value(std::make_shared<Data>(std::move(data))), type(&typeid(Data)) {}

    explicit operator bool() const { return value != nullptr; }
    /// Null unless it holds exactly that type.
    template <class Data>
    Data* As() const {
        return value && *type == typeid(Data) ? static_cast<Data*>(value.get()) : nullptr;
    }

private:
    std::shared_ptr<void> value;
    const std::type_info* type = nullptr;
};

}  // namespace tavrik
