// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A number's text laid out in ASCII before it takes the digits it is written in, in room of a
// fixed size: what would go past the room is dropped, never written beyond it.
#pragma once

#include "in_digits.h"
#include "measure.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace measure {

template <std::size_t Room> class AsciiText {
public:
    void put(char c)
    {
        if (m_length < Room)
            m_text[m_length++] = c;
    }

    void putDigit(int digit) { put(static_cast<char>('0' + digit)); }

    // The digits of a whole number, at least the given count of them.
    void putWhole(std::uint64_t value, std::size_t atLeast = 1)
    {
        char digits[20];
        std::size_t count = 0;
        for (; (value != 0 || count < atLeast) && count < sizeof digits; value /= 10)
            digits[count++] = static_cast<char>('0' + value % 10);
        while (count > 0)
            put(digits[--count]);
    }

    // The whole number of units with its last places after a point: 157 units, 2 places, 1.57.
    void putUnits(std::uint64_t units, std::size_t places)
    {
        std::uint64_t unit = 1;
        for (std::size_t i = 0; i < places; ++i)
            unit *= 10;
        putWhole(units / unit);
        if (places > 0) {
            put('.');
            putWhole(units % unit, places);
        }
    }

    std::string_view view() const { return {m_text.data(), m_length}; }
    std::u16string in(Digits digits) const { return inDigits(view(), digits); }

private:
    std::array<char, Room> m_text{};
    std::size_t m_length = 0;
};

} // namespace measure
