// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "design.h"
#include "settings.h"
#include "utf8.h"

namespace filonas {

namespace {

bool keptAsItIs(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~' || c == '@';
}

} // namespace

std::string mailtoLink()
{
    // Everything but the plain characters of an address is percent-encoded, so that a '?', '&'
    // or '#' in a configured address cannot add headers or a body to the message.
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = "mailto:";
    for (const char c : utf8(kContactAddress)) {
        if (keptAsItIs(c)) {
            link += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            link += '%';
            link += kHex[byte >> 4];
            link += kHex[byte & 0xF];
        }
    }
    return link;
}

} // namespace filonas
