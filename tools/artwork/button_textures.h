// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"

namespace artwork {

// Declares one painter per button texture. Each sets every pixel of the caller's canvas through
// Canvas::shade, replacing what was there, and fixed noise seeds make repeated runs paint the same
// picture.
void paintMenuSolidsButton(Canvas& canvas);
void paintMenuPlanesButton(Canvas& canvas);
void paintMenuAboutButton(Canvas& canvas);
void paintCuboidButton(Canvas& canvas);
void paintCubeButton(Canvas& canvas);
void paintCylinderButton(Canvas& canvas);
void paintSquareButton(Canvas& canvas);
void paintRectangleButton(Canvas& canvas);
void paintCircleButton(Canvas& canvas);
void paintContactButton(Canvas& canvas);
void paintAboutBackButton(Canvas& canvas);

} // namespace artwork
