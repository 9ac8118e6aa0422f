// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace filonas {

// A text as a JSON string in plain ASCII: quotes and backslashes escaped, and every other code unit
// outside printable ASCII (control characters, Arabic, a lone surrogate) as \uXXXX, which JSON
// and JavaScript read back as the very same UTF-16, whatever encoding the file is taken in.
inline std::string jsonString(std::u16string_view text)
{
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + '"';
}

} // namespace filonas
