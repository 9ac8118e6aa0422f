// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"

namespace artwork {

// Declares one painter for each screen's background; each draws into the canvas passed by
// reference and returns nothing, so the caller creates and keeps the picture.
void paintMenuBackground(Canvas& canvas);
void paintCuboidBackground(Canvas& canvas);
void paintCubeBackground(Canvas& canvas);
void paintCylinderBackground(Canvas& canvas);
void paintSquareBackground(Canvas& canvas);
void paintRectangleBackground(Canvas& canvas);
void paintCircleBackground(Canvas& canvas);
void paintAboutBackground(Canvas& canvas);

} // namespace artwork
