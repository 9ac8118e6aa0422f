// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"
#include "catalogue.h"

namespace artwork {

void paintAppIcon(Canvas& canvas);
// The same hand and cubes in the middle of a violet square, as a phone's home screen may mask it.
void paintMaskableAppIcon(Canvas& canvas);
void paintArrowPointer(Canvas& canvas);
void paintGlobePointer(Canvas& canvas);

} // namespace artwork
