// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a typed number. The text is scanned once, left to right; the number's significant
// digits are kept as 0.DDD × 10^X for the correctly rounded conversion, whatever digit set or
// separators the student used.
#include "characters.h"
#include "decimal.h"
#include "measure.h"

#include <array>
#include <cstdint>

namespace measure {
namespace {

// Far beyond any double; a longer exponent only has to stay far beyond it, not be exact.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// The significant digits of the number.
class Mantissa {
public:
    void add(int digit)
    {
        if (m_count == 0 && digit == 0)
            return;
        if (m_count < decimal::kSignificantDigits)
            m_digits[m_count++] = static_cast<std::uint8_t>(digit);
        else if (digit != 0)
            m_sticky = true;
    }
    bool isZero() const { return m_count == 0; }
    bool started() const { return m_count > 0; }

    double toDouble(std::int64_t exponent) const
    {
        return decimal::toDouble({m_digits.data(), m_count}, m_sticky, exponent);
    }

private:
    std::array<std::uint8_t, decimal::kSignificantDigits> m_digits;
    std::size_t m_count = 0;
    bool m_sticky = false;
};

} // namespace

Reading readNumber(std::u16string_view text)
{
    Cursor cursor(text);
    cursor.skipBlanks();

    bool negative = false;
    if (isSign(cursor.peek())) {
        negative = cursor.peek() != u'+';
        cursor.advance();
    }

    Reading reading;
    Mantissa mantissa;
    // The decimal exponent of the mantissa read as 0.DDD: integer digits after the first
    // significant one raise it, zeros right after the separator lower it.
    std::int64_t scale = 0;
    auto noteFirstDigit = [&](Digit digit) {
        if (!reading.hasDigits) {
            reading.hasDigits = true;
            reading.digits = digit.set;
        }
    };
    readDigits(cursor, [&](Digit digit) {
        noteFirstDigit(digit);
        mantissa.add(digit.value);
        if (mantissa.started())
            ++scale;
    });
    if (isDecimalSeparator(cursor.peek())) {
        cursor.advance();
        readDigits(cursor, [&](Digit digit) {
            noteFirstDigit(digit);
            mantissa.add(digit.value);
            if (!mantissa.started())
                --scale;
        });
    }
    if (!reading.hasDigits)
        return {};

    std::int64_t exponent = 0;
    if (cursor.peek() == u'e' || cursor.peek() == u'E') {
        // Only a complete exponent belongs to the number: "5e" and "5e+" read as 5, and
        // nothing after the number is looked at anyway.
        cursor.advance();
        bool negativeExponent = false;
        if (isSign(cursor.peek())) {
            negativeExponent = cursor.peek() != u'+';
            cursor.advance();
        }
        readDigits(cursor, [&](Digit digit) {
            if (exponent < kExponentCap)
                exponent = exponent * 10 + digit.value;
        });
        if (negativeExponent)
            exponent = -exponent;
    }

    const double magnitude = mantissa.isZero() ? 0.0 : mantissa.toDouble(scale + exponent);
    reading.value = negative ? -magnitude : magnitude;
    return reading;
}

} // namespace measure
