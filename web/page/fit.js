// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Each screen's captions fitted to their boxes in their faces, by the same code that fitted the
// main menu before any module had come (first.js). Fitting what is fitted already changes nothing.

export function fitCaptions(window) {
    return self.filonasFirst.fitCaptions(window);
}
