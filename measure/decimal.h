// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact conversions between decimal digits and binary floating point, the same in every build:
// the WebAssembly toolchain's C++ library has no floating-point std::from_chars or
// std::to_chars, and the C library's strtod and printf follow whatever locale the program set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace measure::decimal {

// std::bit_cast, which the WebAssembly toolchain's C++ library lacks.
template <typename To, typename From> To bitCast(const From& from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// A halfway point between two doubles has at most 767 significant digits, so the digits past
// these can only matter by being non-zero: a reader keeps that as a sticky flag.
constexpr std::size_t kSignificantDigits = 800;

// The double nearest to 0.d1d2...dn × 10^exponent (ties to even), where digits holds the values
// d1...dn (0 to 9, d1 not 0): infinity when that is too large for a double, 0 when too small.
// Sticky says that more digits follow, not all 0; they are taken as a 1 right after dn, which
// rounds as they do once there are more digits than a halfway point between two doubles has (767).
double toDouble(std::span<const std::uint8_t> digits, bool sticky, std::int64_t exponent);

// The number d1.d2...dn × 10^exponent; digits[0] is d1, never 0.
struct Decimal {
    std::array<std::uint8_t, 9> digits{};
    int count = 0;
    int exponent = 0;
};

struct Shortest {
    Decimal decimal;
    // The digits lie farther from the halfway points to the value's neighbours than half the gap
    // between doubles there, so the double nearest to them rounds to the value as well. Nearly
    // always so; when not, they may still do.
    bool clearOfHalfwayPoints = false;
};

// The fewest digits that a correctly rounding reader takes back to the value, and of those the
// nearest to it: what std::to_chars writes. For a finite value above zero.
Shortest shortest(float value);

// The value correctly rounded to count digits (1 to 9), ties to even. For a finite value above zero.
Decimal rounded(float value, int count);

// The places n / denominator takes to end as a decimal, for a denominator above 0 of only 2s and
// 5s; -1 for any other, whose decimal never ends.
constexpr int placesToEnd(std::uint64_t denominator)
{
    int twos = 0, fives = 0;
    for (; denominator % 2 == 0; denominator /= 2)
        ++twos;
    for (; denominator % 5 == 0; denominator /= 5)
        ++fives;
    return denominator == 1 ? (twos > fives ? twos : fives) : -1;
}

// The digits a result's text shows: those that come back as the value through a box's way of
// reading, a double first and then a single. The shortest nearly always; for a finite value above
// zero.
Decimal shown(float value);

} // namespace measure::decimal
