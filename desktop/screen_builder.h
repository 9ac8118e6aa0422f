// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns a screen design into its window and controls.
#pragma once

#include "design.h"

#include <functional>

class QWidget;

namespace filonas {

class ScreenWindow;

struct ScreenHooks {
    // A button was clicked; the window is the screen instance it belongs to.
    std::function<void(QWidget* window, const ControlDesign&)> click;
    std::function<void()> closed; // the window was closed from its frame
};

// A new top-level window, not yet shown, its widgets named as the design names them.
ScreenWindow* buildScreen(const ScreenDesign& screen, ScreenHooks hooks);

} // namespace filonas
