// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"

namespace artwork {

void paintCuboid(Canvas& canvas);
void paintCube(Canvas& canvas);
void paintCylinder(Canvas& canvas);

} // namespace artwork
