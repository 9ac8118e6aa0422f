#pragma once

#include "canvas.h"

namespace artwork {

void paintCuboid(Canvas& canvas);
void paintCube(Canvas& canvas);
void paintCylinder(Canvas& canvas);

} // namespace artwork
