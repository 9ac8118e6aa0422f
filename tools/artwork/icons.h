#pragma once

#include "canvas.h"
#include "catalogue.h"

namespace artwork {

void paintAppIcon(Canvas& canvas);
void paintArrowPointer(Canvas& canvas);
void paintGlobePointer(Canvas& canvas);

} // namespace artwork
