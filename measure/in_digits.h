// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place where a number laid out in ASCII takes on the digits it is written in, for every
// writer of numbers here.
#pragma once

#include "measure.h"

#include <string>
#include <string_view>

namespace measure {

// The text with its digits in the given set and, for the Arabic sets, the point as the Arabic
// decimal separator; everything else as it is.
std::u16string inDigits(std::string_view ascii, Digits digits);

} // namespace measure
