// Turns a finished picture into the bytes of its file kind. Every setting that could
// otherwise come from the machine (resolution, quality) is fixed here.
#pragma once

#include "catalogue.h"

#include <QByteArray>
#include <QImage>

namespace artwork {

QByteArray encode(const QImage& image, assets::Kind kind);

// A 32 x 32 style icon: 24-bit colour with a 1-bit transparency mask, where pixels less
// than half opaque become transparent. Written by hand so the layout is exactly this.
// Qt 6's icon reader ignores the AND mask of 16- and 24-bit icons and reads every one
// as opaque, so the colour is stored in 32-bit pixels whose fourth byte repeats the mask
// (0 or 255, never in between); Windows and Qt then both see the same hard mask.
QByteArray encodeIcon(const QImage& image);

} // namespace artwork
