// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic's own decimal-to-double conversion against std::from_chars on any digits and
// exponent: two bytes pick the exponent, one the sticky digit, and every further byte one digit
// (a byte from 250 up a run of zeros or nines, so that long numbers near halfway points come).
// They must give the same double, bit for bit.
#include "decimal.h"
#include "fuzz_text.h"

#include <bit>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int exponent = static_cast<std::int16_t>(data[0] | data[1] << 8) % 400;
    const bool sticky = (data[2] & 1) != 0;
    std::vector<std::uint8_t> digits;
    for (std::size_t i = 3; i < size; ++i) {
        if (data[i] >= 250)
            digits.insert(digits.end(), 100u * (data[i] - 249u), data[i] % 2 == 0 ? 0 : 9);
        else
            digits.push_back(data[i] % 10);
    }
    if (digits.front() == 0)
        digits.front() = 1;

    std::string text = "0.";
    for (const std::uint8_t digit : digits)
        text.push_back(static_cast<char>('0' + digit));
    if (sticky)
        text.push_back('1');
    text += "e" + std::to_string(exponent);
    double expected = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), expected).ec
        == std::errc::result_out_of_range)
        expected = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;

    const double read = measure::decimal::toDouble(digits, sticky, exponent);
    fuzzing::require(std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(expected),
        "the conversion gives the double std::from_chars gives");
    return 0;
}
