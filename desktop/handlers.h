// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a click on a screen's button does.
#pragma once

#include "design.h"

#include <QUrl>

namespace filonas {

class Runtime;

void onClick(Runtime& runtime, ScreenId screen, const ControlDesign& button);
// The screen's window was asked to close from its frame (its close box, Alt+F4).
void onClose(Runtime& runtime, ScreenId screen);

// The contact link as the desktop opens it.
QUrl contactLink();

} // namespace filonas
