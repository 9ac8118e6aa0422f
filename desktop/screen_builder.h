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
    // A button was clicked, by the pointer or else by a key or a screen reader; the window is the
    // screen instance it belongs to.
    std::function<void(QWidget* window, const ControlDesign&, bool byPointer)> click;
    // The window was asked to close from its frame; it stays open unless the program closes it.
    std::function<void()> closing;
};

// A new top-level window, not yet shown, its widgets named as the design names them.
ScreenWindow* buildScreen(const ScreenDesign& screen, ScreenHooks hooks);

} // namespace filonas
