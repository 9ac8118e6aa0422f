// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns a finished picture into the bytes of its file kind. Every setting that could
// otherwise come from the machine (resolution, quality) is fixed here.
#pragma once

#include "catalogue.h"

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <vector>

namespace artwork {

QByteArray encode(const QImage& image, assets::Kind kind);

// A 32 x 32 style icon: 24-bit colour with a 1-bit transparency mask, where pixels less
// than half opaque become transparent. Written by hand so the layout is exactly this.
// Qt 6's icon reader ignores the AND mask of 16- and 24-bit icons and reads every one
// as opaque, so the colour is stored in 32-bit pixels whose fourth byte repeats the mask
// (0 or 255, never in between); Windows and Qt then both see the same hard mask.
QByteArray encodeIcon(const QImage& image);

// An icon file holding one picture per size, each stored as PNG with its alpha channel, as
// the shell of every Windows version that the toolkit supports reads them.
QByteArray encodeIconSet(const std::vector<QImage>& sizes);

// Premultiplied to straight alpha with exact integer rounding. The toolkit's own conversion
// goes through the processor's approximate reciprocal instruction, whose last bits differ
// between processor makers: an edge pixel whose exact value ends in one half then rounds up
// on one machine and down on another.
QImage straightAlpha(const QImage& picture);

// How far two encoded pictures (every picture of an icon file) lie apart once decoded, comparing what each
// pixel shows (colour times coverage), so that the colour of an all but transparent pixel does not count.
struct PixelDifference {
    static constexpr int kChannelTolerance = 2; // levels of 255 that no eye sees
    int moved; // pixels with a channel beyond the tolerance; -1 when the sizes differ or one does not decode
    int largest; // the largest difference in any channel
    int pixels;
    // Besides rounding, a tenth of a percent of the pixels (at least one) may move: an edge
    // pixel's coverage on a curve can come out differently from one processor to another.
    bool withinTolerance() const { return moved >= 0 && moved <= std::max(1, pixels / 1000); }
};
PixelDifference compareDecoded(const QByteArray& expected, const QByteArray& actual);

} // namespace artwork
