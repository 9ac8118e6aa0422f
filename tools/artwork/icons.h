// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"
#include "catalogue.h"

namespace artwork {

void paintAppIcon(Canvas& canvas);
void paintArrowPointer(Canvas& canvas);
void paintGlobePointer(Canvas& canvas);

} // namespace artwork
