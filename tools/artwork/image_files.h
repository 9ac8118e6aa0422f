// Turns a finished picture into the bytes of its file kind. Every setting that could
// otherwise come from the machine (resolution, quality) is fixed here.
#pragma once

#include "catalogue.h"

#include <QByteArray>
#include <QImage>

namespace artwork {

QByteArray encode(const QImage& image, assets::Kind kind);

// A 24-bit icon with a 1-bit transparency mask: pixels less than half opaque become
// transparent. Written by hand so that the kind is exactly that, whatever Qt would pick.
QByteArray encodeIcon(const QImage& image);

} // namespace artwork
