// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace filonas {

// Appends a text to out as a JSON string: quotes and backslashes escaped, and as \uXXXX every code
// unit that out cannot carry as it is: control characters, and in a std::string all outside
// printable ASCII (Arabic, a lone surrogate), which JSON and JavaScript read back as the very same
// UTF-16, whatever encoding a file is taken in. A std::u16string, which the page's module hands
// over, carries the rest as they are.
template <typename Out> void appendJsonString(Out& out, std::u16string_view text)
{
    using Unit = typename Out::value_type;
    out += Unit('"');
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += Unit('\\');
            out += static_cast<Unit>(c);
        } else if (c >= 0x20 && (c < 0x7F || sizeof(Unit) > 1)) {
            out += static_cast<Unit>(c);
        } else {
            // By hand: printf would bring its floating point into the page's module.
            out += Unit('\\');
            out += Unit('u');
            for (int shift = 12; shift >= 0; shift -= 4)
                out += Unit("0123456789abcdef"[(c >> shift) & 0xF]);
        }
    }
    out += Unit('"');
}

inline std::string jsonString(std::u16string_view text)
{
    std::string out;
    appendJsonString(out, text);
    return out;
}

} // namespace filonas
