// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One painting function per picture, and the table that ties each to its file name.
#pragma once

#include "canvas.h"

#include <string_view>

namespace artwork {

using PaintFunction = void (*)(Canvas&);

struct Artwork {
    std::string_view file;
    PaintFunction paint;
};

// The painter for a catalogue file name; throws if the catalogue names a picture that
// nothing here draws.
PaintFunction painterFor(std::string_view file);

} // namespace artwork
