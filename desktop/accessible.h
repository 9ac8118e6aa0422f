// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers are told of a screen and of its boxes, where the toolkit's own account
// falls short.
#pragma once

namespace filonas {

// After the application exists, as the toolkit installs its own while the application is made
// and asks the last installed first; and before any box is built, as the first answer given for
// an object is the one kept. Again does nothing.
void installAccessibleInterfaces();

} // namespace filonas
