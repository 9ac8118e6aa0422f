// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The book's answer: the calculation worked in exact fractions from each stored value's shortest
// text, the one the worked calculation shows (123456789 is stored, shown and worked as
// 123456790), never from a binary value, and its rounding. Fractions are held in 64-bit integers, so
// that a term on the way may be longer than the answer may; any overflow leaves no exact value.
#include "ascii_text.h"
#include "decimal.h"
#include "measure.h"
#include "walk.h"
#include "wording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace measure {
namespace {

std::uint64_t greatestCommonDivisor(std::uint64_t a, std::uint64_t b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// A fraction in lowest terms with a positive denominator, or none once a step would overflow 64
// bits; none stays none through every operation. Numerator and denominator never take the one
// value whose magnitude a 64-bit integer cannot hold.
class Fraction {
public:
    explicit Fraction(int whole = 0)
        : m_numerator(whole)
    {
    }

    static Fraction none()
    {
        Fraction fraction;
        fraction.m_denominator = 0;
        return fraction;
    }

    // numerator / denominator reduced, for a denominator above 0.
    static Fraction of(std::int64_t numerator, std::int64_t denominator)
    {
        if (numerator == kLowest || denominator == kLowest)
            return none();
        const auto divisor = static_cast<std::int64_t>(
            greatestCommonDivisor(static_cast<std::uint64_t>(numerator < 0 ? -numerator : numerator),
                static_cast<std::uint64_t>(denominator)));
        Fraction fraction;
        fraction.m_numerator = numerator / divisor;
        fraction.m_denominator = denominator / divisor;
        return fraction;
    }

    bool exists() const { return m_denominator != 0; }
    std::int64_t numerator() const { return m_numerator; }
    std::int64_t denominator() const { return m_denominator; }

    friend Fraction operator+(const Fraction& a, const Fraction& b)
    {
        if (!a.exists() || !b.exists())
            return none();
        const auto common = static_cast<std::int64_t>(greatestCommonDivisor(
            static_cast<std::uint64_t>(a.m_denominator), static_cast<std::uint64_t>(b.m_denominator)));
        std::int64_t left, right, numerator, denominator;
        if (__builtin_mul_overflow(a.m_numerator, b.m_denominator / common, &left)
            || __builtin_mul_overflow(b.m_numerator, a.m_denominator / common, &right)
            || __builtin_add_overflow(left, right, &numerator)
            || __builtin_mul_overflow(a.m_denominator / common, b.m_denominator, &denominator))
            return none();
        return of(numerator, denominator);
    }

    // Each numerator is reduced against the other's denominator first, so that the product is
    // no larger than it must be.
    friend Fraction operator*(const Fraction& a, const Fraction& b)
    {
        if (!a.exists() || !b.exists())
            return none();
        const Fraction ab = of(a.m_numerator, b.m_denominator), ba = of(b.m_numerator, a.m_denominator);
        std::int64_t numerator, denominator;
        if (!ab.exists() || !ba.exists() || __builtin_mul_overflow(ab.m_numerator, ba.m_numerator, &numerator)
            || __builtin_mul_overflow(ab.m_denominator, ba.m_denominator, &denominator))
            return none();
        return of(numerator, denominator);
    }

    friend Fraction operator/(const Fraction& a, const Fraction& b)
    {
        if (!b.exists() || b.m_numerator == 0)
            return none();
        const bool negative = b.m_numerator < 0;
        return a
            * of(negative ? -b.m_denominator : b.m_denominator, negative ? -b.m_numerator : b.m_numerator);
    }

    friend Fraction power(const Fraction& base, int exponent)
    {
        Fraction value(1);
        for (int i = 0; i < exponent; ++i)
            value = value * base;
        return value;
    }

private:
    static constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();

    std::int64_t m_numerator = 0;
    std::int64_t m_denominator = 1;
};

// The single as its text shows it, with the digits numberText writes: 0.1 is 1/10.
Fraction fractionShown(float value)
{
    if (!std::isfinite(value))
        return Fraction::none();
    if (value == 0.0f)
        return Fraction(0);
    const decimal::Decimal shown = decimal::shown(std::fabs(value));
    std::int64_t digits = 0;
    for (int i = 0; i < shown.count; ++i)
        digits = digits * 10 + shown.digits[static_cast<std::size_t>(i)];
    // The digits stand for d1.d2...dn × 10^exponent: a power of ten to multiply or divide by.
    const int scale = shown.exponent - (shown.count - 1);
    std::int64_t power = 1;
    for (int i = 0; i < std::abs(scale); ++i) {
        if (__builtin_mul_overflow(power, 10, &power))
            return Fraction::none();
    }
    const Fraction significand = Fraction::of(value < 0.0f ? -digits : digits, 1);
    const Fraction tens = Fraction::of(power, 1);
    return scale >= 0 ? significand * tens : significand / tens;
}

// Long enough for any exact value: a sign, 16 whole digits, the point, and the 49 places of a
// denominator of 2^49.
using ExactText = AsciiText<72>;

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000};
// The rounding takes the numerator's magnitude times 10^places in 64 bits.
static_assert(static_cast<std::uint64_t>(kLargestExactTerm)
        <= std::numeric_limits<std::uint64_t>::max() / kPowersOfTen[3],
    "an exact term times 1000 must fit in 64 bits");

std::u16string joined(std::u16string_view first, std::u16string_view between, std::u16string_view last)
{
    std::u16string text(first);
    text += between;
    text += last;
    return text;
}

} // namespace

std::optional<Exact> exactValue(const Measurement& measurement)
{
    std::array<Fraction, 3> operands;
    for (std::size_t i = 0; i < operands.size(); ++i)
        operands[i] = fractionShown(measurement.inputs[i]);
    const Fraction value = Walk<Fraction>(terms(measurement.formula), operands).sum();
    if (!value.exists() || std::abs(value.numerator()) > kLargestExactTerm
        || value.denominator() > kLargestExactTerm)
        return std::nullopt;
    return Exact{value.numerator(), value.denominator()};
}

Answer answer(const Measurement& measurement, Rounding rounding)
{
    Answer answer;
    const std::optional<Exact> exact = exactValue(measurement);
    if (!exact)
        return answer;
    const bool negative = exact->numerator < 0;
    const auto numerator = static_cast<std::uint64_t>(negative ? -exact->numerator : exact->numerator);
    const auto denominator = static_cast<std::uint64_t>(exact->denominator);

    ExactText text;
    if (negative)
        text.put('-');
    if (decimal::placesToEnd(denominator) >= 0) {
        // Every place of n / (2^a × 5^b) in full: the whole part, then each place from the rest,
        // which stays below the denominator, so that ten times it fits.
        text.putWhole(numerator / denominator);
        std::uint64_t rest = numerator % denominator;
        if (rest != 0)
            text.put('.');
        for (; rest != 0; rest %= denominator) {
            rest *= 10;
            text.put(static_cast<char>('0' + rest / denominator));
        }
        answer.exact = text.in(measurement.digits);
        answer.exactSpoken = answer.exact;
    } else {
        ExactText above, below;
        above.putWhole(numerator);
        below.putWhole(denominator);
        answer.numerator = above.in(measurement.digits);
        answer.denominator = below.in(measurement.digits);
        const std::u16string sign = text.in(measurement.digits);
        answer.exact = sign + joined(answer.numerator, kSigns.over, answer.denominator);
        answer.exactSpoken = sign + joined(answer.numerator, kWords.over, answer.denominator);
    }

    // Half away from zero on the magnitude: numerator × 1000 stays below 10^18.
    const auto places = static_cast<std::size_t>(rounding);
    const std::uint64_t scaled = numerator * kPowersOfTen[places];
    const std::uint64_t rest = scaled % denominator;
    const std::uint64_t units = scaled / denominator + (2 * rest >= denominator ? 1 : 0);
    ExactText rounded;
    if (negative && units != 0)
        rounded.put('-');
    rounded.putUnits(units, places);
    answer.rounded = rounded.in(measurement.digits);

    answer.exactDiffers = answer.exact != numberText(measurement.result, measurement.digits);
    answer.roundedDiffers = rest != 0;
    return answer;
}

} // namespace measure
