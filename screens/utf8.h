// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace filonas {

// The UTF-8 bytes of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string utf8(std::u16string_view text);

} // namespace filonas
