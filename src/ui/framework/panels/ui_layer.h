#pragma once

#include <cstdint>

namespace tavrik {

/// Where a panel is opened. The value is also the sort order of its canvas; on Empty the canvas keeps its own.
enum class UiLayer : std::int16_t {
    Empty = -32760,
    Background = -100,
    BelowMenu = 0,
    Menu = 10,
    Menu2 = 15,
    AboveMenu = 20,
    BelowPopup = 29,
    Popup = 30,
    OverlayWithDropdown = 101,
    Overlay = 32749,
    LoadingScreen = 32750,
    Notifications = 32760,
    System = 32767
};

}  // namespace tavrik
