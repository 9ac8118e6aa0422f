// Turns a screen design into its window and controls.
#pragma once

#include "design.h"

#include <functional>

namespace filonas {

class ScreenWindow;

struct ScreenHooks {
    std::function<void(const ControlDesign&)> click; // a button of the screen was clicked
    std::function<void()> closed;                    // the window was closed from its frame
};

// A new top-level window, not yet shown, its widgets named as the design names them.
ScreenWindow* buildScreen(const ScreenDesign& screen, ScreenHooks hooks);

} // namespace filonas
