// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Both directions decide every rounding with exact integers. A short number between 10^-22 and
// 10^22 is read with one correctly rounded double operation; any other is compared with the
// halfway points around a close guess. A single's digits follow the free-format method of Steele
// & White and Burger & Dybvig (stop at the first digit that leaves a reader no doubt), with its
// nine candidate digits and the two halfway points worked out in one division each.
#include "decimal.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>
#include <optional>

namespace measure::decimal {
namespace {

// An unsigned integer of up to Capacity 32-bit limbs, least significant first, with no zero limb
// on top. The callers below say why their numbers fit.
template <std::size_t Capacity> class Natural {
public:
    explicit Natural(std::uint64_t value = 0)
    {
        for (; value != 0; value >>= 32)
            m_limbs[m_size++] = static_cast<std::uint32_t>(value);
    }
    // Only the limbs in use are copied.
    Natural(const Natural& other)
        : m_size(other.m_size)
    {
        std::copy_n(other.m_limbs.begin(), m_size, m_limbs.begin());
    }
    Natural& operator=(const Natural& other)
    {
        m_size = other.m_size;
        std::copy_n(other.m_limbs.begin(), m_size, m_limbs.begin());
        return *this;
    }

    bool isZero() const { return m_size == 0; }

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        if (factor == 0) {
            *this = Natural(addend);
            return;
        }
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < m_size; ++i) {
            carry += std::uint64_t{m_limbs[i]} * factor;
            m_limbs[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs[m_size++] = static_cast<std::uint32_t>(carry);
    }

    void multiply(std::uint32_t factor) { multiplyAdd(factor, 0); }

    void multiplyByPowerOfFive(int exponent)
    {
        // 5^13 is the largest power of five that fits in a limb.
        constexpr std::uint32_t kPowers[] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625,
            48828125, 244140625, 1220703125};
        for (; exponent >= 13; exponent -= 13)
            multiply(kPowers[13]);
        if (exponent > 0)
            multiply(kPowers[exponent]);
    }

    // this = source × factor, in one pass.
    void assignProduct(const Natural& source, std::uint64_t factor)
    {
        const std::uint64_t low = static_cast<std::uint32_t>(factor);
        const std::uint64_t high = factor >> 32;
        std::uint64_t carry = 0;
        m_size = source.m_size + 2;
        for (std::size_t i = 0; i < m_size; ++i) {
            // Column i takes source[i] × low and source[i - 1] × high; each product fills 64 bits.
            const std::uint64_t a = source.limb(i) * low;
            const std::uint64_t b = i > 0 ? source.limb(i - 1) * high : 0;
            const std::uint64_t sum = (a & 0xFFFFFFFF) + (b & 0xFFFFFFFF) + (carry & 0xFFFFFFFF);
            m_limbs[i] = static_cast<std::uint32_t>(sum);
            carry = (a >> 32) + (b >> 32) + (carry >> 32) + (sum >> 32);
        }
        trim();
    }

    // this = source × 2^bits, in one pass.
    void assignShifted(const Natural& source, std::int64_t bits)
    {
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto rest = static_cast<unsigned>(bits % 32);
        if (source.m_size == 0) {
            m_size = 0;
            return;
        }
        std::fill_n(m_limbs.begin(), limbs, 0u);
        m_size = source.m_size + limbs;
        if (rest == 0) {
            std::copy_n(
                source.m_limbs.begin(), source.m_size, m_limbs.begin() + static_cast<std::ptrdiff_t>(limbs));
            return;
        }
        std::uint32_t below = 0;
        for (std::size_t i = 0; i < source.m_size; ++i) {
            m_limbs[i + limbs] = (source.m_limbs[i] << rest) | below;
            below = source.m_limbs[i] >> (32 - rest);
        }
        if (below != 0)
            m_limbs[m_size++] = below;
    }

    void shiftLeft(std::int64_t bits)
    {
        if (m_size == 0 || bits == 0)
            return;
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto rest = static_cast<unsigned>(bits % 32);
        if (rest != 0) {
            const std::uint32_t top = m_limbs[m_size - 1] >> (32 - rest);
            for (std::size_t i = m_size - 1; i > 0; --i)
                m_limbs[i] = (m_limbs[i] << rest) | (m_limbs[i - 1] >> (32 - rest));
            m_limbs[0] <<= rest;
            if (top != 0)
                m_limbs[m_size++] = top;
        }
        if (limbs != 0) {
            for (std::size_t i = m_size; i-- > 0;)
                m_limbs[i + limbs] = m_limbs[i];
            std::fill_n(m_limbs.begin(), limbs, 0u);
            m_size += limbs;
        }
    }

    void add(const Natural& other)
    {
        const std::size_t size = std::max(m_size, other.m_size);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size; ++i) {
            carry += std::uint64_t{limb(i)} + other.limb(i);
            m_limbs[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        m_size = size;
        if (carry != 0)
            m_limbs[m_size++] = static_cast<std::uint32_t>(carry);
    }

    // this -= other, which must not be larger.
    void subtract(const Natural& other) { subtractMultiple(other, 1); }

    // Takes the whole number of divisors away and returns it, for a quotient below 2^30.
    std::uint32_t takeQuotient(const Natural& divisor)
    {
        if (compare(*this, divisor) < 0)
            return 0;
        const int shift = divisor.bitLength() - 32;
        if (shift <= 0) {
            const std::uint64_t dividend = bitsFrom(0);
            const std::uint64_t small = divisor.bitsFrom(0);
            *this = Natural(dividend % small);
            return static_cast<std::uint32_t>(dividend / small);
        }
        // An estimate from the divisor's top 32 bits and the dividend's bits above the same place,
        // never too large and at most two short, since the quotient is below 2^30.
        auto quotient = static_cast<std::uint32_t>(bitsFrom(shift) / (divisor.bitsFrom(shift) + 1));
        if (quotient != 0)
            subtractMultiple(divisor, quotient);
        while (compare(*this, divisor) >= 0) {
            subtract(divisor);
            ++quotient;
        }
        return quotient;
    }

    friend int compare(const Natural& a, const Natural& b)
    {
        if (a.m_size != b.m_size)
            return a.m_size < b.m_size ? -1 : 1;
        for (std::size_t i = a.m_size; i-- > 0;) {
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        }
        return 0;
    }

private:
    std::uint64_t limb(std::size_t i) const { return i < m_size ? m_limbs[i] : 0; }

    int bitLength() const
    {
        return m_size == 0 ? 0 : static_cast<int>(32 * m_size) - std::countl_zero(m_limbs[m_size - 1]);
    }

    // The 64 bits from the given one up.
    std::uint64_t bitsFrom(int bit) const
    {
        const auto i = static_cast<std::size_t>(bit / 32);
        const auto rest = static_cast<unsigned>(bit % 32);
        const std::uint64_t low = limb(i) | limb(i + 1) << 32;
        return rest == 0 ? low : low >> rest | limb(i + 2) << (64 - rest);
    }

    void trim()
    {
        while (m_size > 0 && m_limbs[m_size - 1] == 0)
            --m_size;
    }

    // this -= times × other, which must not go below zero.
    void subtractMultiple(const Natural& other, std::uint32_t times)
    {
        std::uint64_t carry = 0; // of the product
        std::uint32_t borrow = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            carry += other.limb(i) * times;
            const std::uint64_t difference
                = std::uint64_t{m_limbs[i]} - static_cast<std::uint32_t>(carry) - borrow;
            m_limbs[i] = static_cast<std::uint32_t>(difference);
            borrow = static_cast<std::uint32_t>(difference >> 63);
            carry >>= 32;
        }
        trim();
    }

    std::array<std::uint32_t, Capacity> m_limbs;
    std::size_t m_size = 0;
};

// floor(exponent × log10(2)), exact for every exponent of a single or a double.
constexpr int floorLog10OfPowerOfTwo(int exponent) { return (exponent * 78913) >> 18; }

constexpr std::uint64_t kPowersOfTen[]
    = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// Past these decimal exponents of 0.d1d2... the value is surely infinite or surely zero.
constexpr std::int64_t kOverflowExponent = 310;
constexpr std::int64_t kUnderflowExponent = -330;

// Every power of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// Holds the comparisons of a number read: 801 digits (2,661 bits), or a double's significand
// times a power of five up to 5^1131 (2,681 bits), each shifted to meet the other within a few
// dozen bits.
using Wide = Natural<96>;

// A double as significand × 2^exponent: significand below 2^53, and at least 2^52 unless the
// exponent is the smallest.
struct Binary64 {
    static constexpr int kSmallestExponent = -1074;
    static constexpr int kLargestExponent = 971;
    static constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;

    std::uint64_t significand = 0;
    int exponent = kSmallestExponent;

    static Binary64 of(double value)
    {
        if (value > std::numeric_limits<double>::max())
            return {2 * kHiddenBit - 1, kLargestExponent};
        const auto bits = bitCast<std::uint64_t>(value);
        const auto field = static_cast<int>(bits >> 52);
        const std::uint64_t fraction = bits & (kHiddenBit - 1);
        if (field == 0)
            return {fraction, kSmallestExponent};
        return {fraction | kHiddenBit, field - 1075};
    }

    double value() const
    {
        if (significand < kHiddenBit)
            return bitCast<double>(significand);
        const auto field = static_cast<std::uint64_t>(exponent + 1075);
        return bitCast<double>((field << 52) | (significand - kHiddenBit));
    }

    // The next double up; false past the largest.
    bool stepUp()
    {
        if (++significand == 2 * kHiddenBit) {
            significand = kHiddenBit;
            if (++exponent > kLargestExponent)
                return false;
        }
        return true;
    }

    void stepDown()
    {
        if (--significand < kHiddenBit && exponent > kSmallestExponent) {
            significand = 2 * kHiddenBit - 1;
            --exponent;
        }
    }
};

// w × 5^q, for 0 ≤ q ≤ 22, exactly, as the double nearest to every number from w × 10^q up to
// (w + 1) × 10^q, not included, or from just above w × 10^q when truncated. Empty when they do
// not all round to one double.
std::optional<double> nearestToProduct(std::uint64_t w, int q, bool truncated)
{
    constexpr std::uint64_t kLowHalf = 0xFFFFFFFF;
    std::uint64_t five = 1;
    for (int i = 0; i < q; ++i)
        five *= 5;
    // The 128-bit product from four 64-bit ones of 32-bit halves.
    const std::uint64_t lowLow = (w & kLowHalf) * (five & kLowHalf);
    const std::uint64_t lowHigh = (w & kLowHalf) * (five >> 32);
    const std::uint64_t highLow = (w >> 32) * (five & kLowHalf);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLowHalf) + (highLow & kLowHalf);
    const std::uint64_t high = (w >> 32) * (five >> 32) + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
    const std::uint64_t low = (middle << 32) | (lowLow & kLowHalf);

    // The product is below 2^63.2 × 5^22 < 2^115, so at most 62 bits go below the 53 kept.
    const int length = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
    const int shift = length - 53;
    if (shift <= 0)
        return truncated ? std::nullopt : std::optional(Binary64{low << -shift, q + shift}.value());
    Binary64 candidate{(high << (64 - shift)) | (low >> shift), q + shift};
    const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    bool up = false;
    if (!truncated)
        up = rest > half || (rest == half && candidate.significand % 2 == 1);
    else if (rest >= half && rest + five <= 3 * half)
        up = true;
    else if (rest + five > half)
        return std::nullopt;
    if (up)
        candidate.stepUp();
    return candidate.value();
}

// The decimal D × 10^q, ready to be compared with numbers M × 2^j.
class ExactDecimal {
public:
    ExactDecimal(std::span<const std::uint8_t> digits, bool sticky, std::int64_t exponent)
    {
        // Nine digits at a time into the limbs.
        std::uint32_t chunk = 0;
        std::size_t chunkDigits = 0;
        auto addDigit = [&](std::uint8_t digit) {
            chunk = chunk * 10 + digit;
            if (++chunkDigits == 9) {
                m_scaled.multiplyAdd(1'000'000'000, chunk);
                chunk = 0;
                chunkDigits = 0;
            }
        };
        for (const std::uint8_t digit : digits)
            addDigit(digit);
        if (sticky)
            addDigit(1);
        m_scaled.multiplyAdd(static_cast<std::uint32_t>(kPowersOfTen[chunkDigits]), chunk);

        const std::int64_t count = static_cast<std::int64_t>(digits.size()) + (sticky ? 1 : 0);
        m_exponent = static_cast<int>(exponent - count);
        if (m_exponent > 0)
            m_scaled.multiplyByPowerOfFive(m_exponent);
        else
            m_fives.multiplyByPowerOfFive(-m_exponent);
    }

    // The sign of D × 10^q − M × 2^j: D × 5^q × 2^q against M × 2^j, with the powers of five and
    // of two each gathered on one side.
    int compareWith(std::uint64_t m, int j) const
    {
        Wide right;
        right.assignProduct(m_fives, m);
        const std::int64_t shift = std::int64_t{m_exponent} - j;
        if (shift > 0) {
            Wide left;
            left.assignShifted(m_scaled, shift);
            return compare(left, right);
        }
        right.shiftLeft(-shift);
        return compare(m_scaled, right);
    }

    // Whether the value lies above the halfway point to the next double up, or on it and the
    // candidate is odd, so that a tie goes to the even neighbour.
    bool roundsAbove(const Binary64& candidate) const
    {
        const int above = compareWith(2 * candidate.significand + 1, candidate.exponent - 1);
        return above > 0 || (above == 0 && candidate.significand % 2 == 1);
    }

    bool roundsBelow(const Binary64& candidate) const
    {
        const std::uint64_t m = candidate.significand;
        if (m == 0)
            return false;
        // Just above a power of two the gap below is half the gap above.
        const bool unequalGaps
            = m == Binary64::kHiddenBit && candidate.exponent > Binary64::kSmallestExponent;
        const int below = unequalGaps ? compareWith(4 * m - 1, candidate.exponent - 2)
                                      : compareWith(2 * m - 1, candidate.exponent - 1);
        return below < 0 || (below == 0 && m % 2 == 1);
    }

private:
    Wide m_scaled; // D × 5^q when q is positive, else D
    Wide m_fives{1}; // 5^-q when q is negative, else 1
    int m_exponent = 0; // q
};

// Holds every quantity of a single's digits: below 2^155, and 30 bits more times 10^9.
using Narrow = Natural<8>;

// The same operations on one 64-bit word, for the singles whose digits need no more: those from
// 0.01 up to a million million, and a few beyond.
class Word {
public:
    explicit Word(std::uint64_t value = 0)
        : m_value(value)
    {
    }
    bool isZero() const { return m_value == 0; }
    void multiply(std::uint32_t factor) { m_value *= factor; }
    void multiplyByPowerOfFive(int exponent)
    {
        for (; exponent > 0; --exponent)
            m_value *= 5;
    }
    void shiftLeft(std::int64_t bits) { m_value <<= bits; }
    void add(const Word& other) { m_value += other.m_value; }
    void subtract(const Word& other) { m_value -= other.m_value; }
    std::uint32_t takeQuotient(const Word& divisor)
    {
        const auto quotient = static_cast<std::uint32_t>(m_value / divisor.m_value);
        m_value %= divisor.m_value;
        return quotient;
    }
    friend int compare(const Word& a, const Word& b)
    {
        return a.m_value < b.m_value ? -1 : a.m_value > b.m_value;
    }

private:
    std::uint64_t m_value;
};

// A positive finite single v as r / s × 10^k, and the halfway points to its neighbours as
// mMinus / s below it and gapRatio × mMinus / s above it, each kept as its powers of two and
// five until the common power of two is taken out.
struct Single {
    std::uint32_t significand = 0;
    std::uint32_t gapRatio = 1; // 2 just above a power of two, where the gap below is half the gap above
    int k = 0; // 10^k is above v, and at most one power short of its upper halfway point
    int rTwos = 0, sTwos = 0, mTwos = 0; // r = significand × 2^rTwos × 5^rFives, and so on
    int rFives = 0, sFives = 0; // mMinus has r's fives

    explicit Single(float value)
    {
        const auto bits = bitCast<std::uint32_t>(value);
        const std::uint32_t field = bits >> 23;
        const std::uint32_t fraction = bits & 0x7FFFFF;
        significand = field == 0 ? fraction : fraction | 0x800000;
        const int exponent = field == 0 ? -149 : static_cast<int>(field) - 150;
        gapRatio = fraction == 0 && field > 1 ? 2 : 1;
        // v lies in [2^b, 2^(b+1)).
        const int b = exponent + 31 - std::countl_zero(significand);
        k = floorLog10OfPowerOfTwo(b) + 1;

        // All three times 2 × gapRatio, so that the halfway points are whole numbers too.
        const auto integerShift = static_cast<int>(gapRatio);
        rTwos = std::max(exponent, 0) + integerShift;
        sTwos = std::max(-exponent, 0) + integerShift;
        mTwos = std::max(exponent, 0);
        if (k >= 0) {
            sTwos += k;
            sFives = k;
        } else {
            rTwos -= k;
            mTwos -= k;
            rFives = -k;
        }
        const int common = std::min({rTwos, sTwos, mTwos});
        rTwos -= common;
        sTwos -= common;
        mTwos -= common;
    }

    // Whether every number of the digits' generation stays below 2^64: s stays below 2^34 (ten
    // times more at most after scale), so that r × 10^9 fits, r being below s. 2378 / 1024 is just
    // above log2(5).
    bool fitsInWord() const { return sTwos + (sFives * 2378 >> 10) + 1 + 4 <= 34; }
};

template <typename Number> struct Scaled {
    Number r, s, mMinus;
    int k = 0;
    bool boundsRoundToValue = false; // an even significand: a reader takes a tie to this value
};

// r / s below 1, with k as small as it can be while v's upper halfway point stays below 10^k (or
// on it, where a reader would not take it to v), so that 10^k itself is never a candidate.
template <typename Number> Scaled<Number> scale(const Single& single)
{
    Scaled<Number> scaled;
    scaled.k = single.k;
    scaled.boundsRoundToValue = single.significand % 2 == 0;
    scaled.r = Number(single.significand);
    scaled.r.multiplyByPowerOfFive(single.rFives);
    scaled.r.shiftLeft(single.rTwos);
    scaled.s = Number(1);
    scaled.s.multiplyByPowerOfFive(single.sFives);
    scaled.s.shiftLeft(single.sTwos);
    scaled.mMinus = Number(1);
    scaled.mMinus.multiplyByPowerOfFive(single.rFives);
    scaled.mMinus.shiftLeft(single.mTwos);

    Number high = scaled.mMinus;
    high.multiply(single.gapRatio);
    high.add(scaled.r);
    const int reachesPower = compare(high, scaled.s);
    if (scaled.boundsRoundToValue ? reachesPower >= 0 : reachesPower > 0) {
        scaled.s.multiply(10);
        ++scaled.k;
    }
    return scaled;
}

// A fraction n / s below 2 as its whole part and whether anything is left.
struct Split {
    int whole = 0;
    bool rest = false;
};

template <typename Number> Split split(const Number& n, const Number& s)
{
    const int comparison = compare(n, s);
    return comparison >= 0 ? Split{1, comparison > 0} : Split{0, !n.isZero()};
}

// Whether below + fraction is more than half a unit, or exactly half and the digits odd, given
// twice the fraction split into its whole part and rest.
bool roundsUp(std::uint64_t below, Split twiceFraction, std::uint64_t unit, bool odd)
{
    const std::uint64_t twice = 2 * below + static_cast<std::uint64_t>(twiceFraction.whole);
    if (twice != unit)
        return twice > unit;
    return twiceFraction.rest || odd;
}

Decimal decimalOf(std::uint64_t digits, int count, int exponent)
{
    Decimal decimal;
    if (digits == kPowersOfTen[count]) { // rounded up to the next power of ten
        digits /= 10;
        ++exponent;
    }
    decimal.count = count;
    decimal.exponent = exponent;
    for (int i = count; i-- > 0; digits /= 10)
        decimal.digits[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(digits % 10);
    return decimal;
}

template <typename Number> Shortest shortestOf(const Single& single)
{
    Scaled<Number> g = scale<Number>(single);

    // The first nine digits of r / s and what is left below them (in units of the ninth digit,
    // R / s), and the halfway point below likewise: mMinus × 10^9 / s = A + Rm / s.
    g.r.multiply(1'000'000'000);
    const std::uint64_t nine = g.r.takeQuotient(g.s);
    g.mMinus.multiply(1'000'000'000);
    const std::uint64_t a = g.mMinus.takeQuotient(g.s);

    // The distance to the halfway point above, gapRatio × (A + Rm / s), and the sums and doubles
    // of fractions the tests below need.
    Number rmAbove = g.mMinus;
    rmAbove.multiply(single.gapRatio);
    const Split aboveParts = split(rmAbove, g.s);
    const std::uint64_t aAbove = single.gapRatio * a + static_cast<std::uint64_t>(aboveParts.whole);
    if (aboveParts.whole != 0)
        rmAbove.subtract(g.s);
    const int restAgainstBelow = compare(g.r, g.mMinus);
    Number restAndAbove = g.r;
    restAndAbove.add(rmAbove);
    const Split sumParts = split(restAndAbove, g.s);
    Number twiceRest = g.r;
    twiceRest.shiftLeft(1);
    const Split twiceRestParts = split(twiceRest, g.s);

    // For each count, the first count digits, and the distance from them up to v in units of
    // the ninth digit: below + R / s.
    std::array<std::uint64_t, 10> prefixes;
    std::array<std::uint64_t, 10> belows;
    prefixes[9] = nine;
    belows[9] = 0;
    for (std::size_t count = 9; count > 1; --count) {
        prefixes[count - 1] = prefixes[count] / 10;
        belows[count - 1] = belows[count] + prefixes[count] % 10 * kPowersOfTen[9 - count];
    }

    for (int count = 1; count <= 9; ++count) {
        const std::uint64_t unit = kPowersOfTen[9 - count];
        const std::uint64_t digits = prefixes[static_cast<std::size_t>(count)];
        const std::uint64_t below = belows[static_cast<std::size_t>(count)];

        // Whether these digits lie within the halfway point below, and whether they with the last
        // one up lie within the one above: unit − below − R / s against aAbove + (Rm above) / s.
        const bool downWithin = below < a
            || (below == a && (g.boundsRoundToValue ? restAgainstBelow <= 0 : restAgainstBelow < 0));
        const std::uint64_t reach = aAbove + static_cast<std::uint64_t>(sumParts.whole);
        const std::uint64_t up = unit - below;
        const bool upWithin = up < reach || (up == reach && (g.boundsRoundToValue || sumParts.rest));
        if (!downWithin && !upWithin)
            continue;
        const bool nearerUp
            = upWithin && (!downWithin || roundsUp(below, twiceRestParts, unit, digits % 2 == 1));
        // Half the gap between doubles near the value is below 10^9 × 2^-53 units of the ninth
        // digit, so a whole unit between the digits and the halfway point on their side keeps the
        // double nearest to them within it.
        const bool clear = nearerUp ? reach >= up + 1 : a >= below + 2;
        return {decimalOf(nearerUp ? digits + 1 : digits, count, g.k - 1), clear};
    }
    return {}; // never reached: nine digits always tell a single from its neighbours
}

template <typename Number> Decimal roundedOf(const Single& single, int count)
{
    Scaled<Number> g = scale<Number>(single);
    g.r.multiply(1'000'000'000);
    std::uint64_t nine = g.r.takeQuotient(g.s);
    int k = g.k;
    // scale placed k by the upper halfway point, which can lie past a power of ten that v is below.
    if (nine < kPowersOfTen[8]) {
        g.r.multiply(10);
        nine = 10 * nine + g.r.takeQuotient(g.s);
        --k;
    }
    Number twiceRest = g.r;
    twiceRest.shiftLeft(1);
    const std::uint64_t unit = kPowersOfTen[9 - count];
    const std::uint64_t digits = nine / unit;
    const bool up = roundsUp(nine % unit, split(twiceRest, g.s), unit, digits % 2 == 1);
    return decimalOf(up ? digits + 1 : digits, count, k - 1);
}

} // namespace

double toDouble(std::span<const std::uint8_t> digits, bool sticky, std::int64_t exponent)
{
    if (digits.size() > kSignificantDigits) {
        const auto beyond = digits.subspan(kSignificantDigits);
        sticky = sticky || std::any_of(beyond.begin(), beyond.end(), [](std::uint8_t d) { return d != 0; });
        digits = digits.first(kSignificantDigits);
    }
    // Zeros at the end only lengthen the work, unless a sticky digit follows them.
    while (!sticky && !digits.empty() && digits.back() == 0)
        digits = digits.first(digits.size() - 1);
    if (digits.empty())
        return 0.0;
    if (exponent > kOverflowExponent)
        return std::numeric_limits<double>::infinity();
    if (exponent < kUnderflowExponent)
        return 0.0;

    // The sticky digit counts as a 1 after the last.
    const std::size_t count = digits.size() + (sticky ? 1 : 0);
    const std::size_t leading = std::min<std::size_t>(count, 19);
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < leading; ++i)
        w = w * 10 + (i < digits.size() ? digits[i] : 1);
    int q = static_cast<int>(exponent) - static_cast<int>(leading); // the value is about w × 10^q

    // Both w and the power of ten are exact here, so one correctly rounded operation gives the answer.
    if (leading == count && w <= kLargestExactInteger) {
        if (q >= 0 && q <= kLargestExactPower)
            return static_cast<double>(w) * kExactPowersOfTen[q];
        if (q < 0 && q >= -kLargestExactPower)
            return static_cast<double>(w) / kExactPowersOfTen[-q];
        if (q > kLargestExactPower && q <= kLargestExactPower + 15) {
            const double exactPart = static_cast<double>(w) * kExactPowersOfTen[q - kLargestExactPower];
            // Below 2^53 the product was exact; 2^53 itself may be 2^53 + 1 rounded.
            if (exactPart < static_cast<double>(kLargestExactInteger))
                return exactPart * kExactPowersOfTen[kLargestExactPower];
        }
    }

    if (q >= 0 && q <= 22) {
        if (const std::optional<double> value = nearestToProduct(w, q, leading < count))
            return *value;
    }

    // A guess within a few units in the last place: each step rounds once, and none can overflow
    // or underflow unless the value itself does.
    double guess = static_cast<double>(w);
    for (; q > kLargestExactPower; q -= kLargestExactPower)
        guess *= kExactPowersOfTen[kLargestExactPower];
    for (; q < -kLargestExactPower; q += kLargestExactPower)
        guess /= kExactPowersOfTen[kLargestExactPower];
    guess = q >= 0 ? guess * kExactPowersOfTen[q] : guess / kExactPowersOfTen[-q];

    // Step to the double whose halfway points enclose the value. Stepping one way, the halfway
    // point behind is the one just passed, so only the one ahead needs looking at.
    const ExactDecimal value(digits, sticky, exponent);
    Binary64 candidate = Binary64::of(guess);
    if (value.roundsAbove(candidate)) {
        do {
            if (!candidate.stepUp())
                return std::numeric_limits<double>::infinity();
        } while (value.roundsAbove(candidate));
    } else {
        while (value.roundsBelow(candidate))
            candidate.stepDown();
    }
    return candidate.value();
}

Shortest shortest(float value)
{
    const Single single(value);
    return single.fitsInWord() ? shortestOf<Word>(single) : shortestOf<Narrow>(single);
}

Decimal rounded(float value, int count)
{
    const Single single(value);
    return single.fitsInWord() ? roundedOf<Word>(single, count) : roundedOf<Narrow>(single, count);
}

Decimal shown(float value)
{
    // The shortest digits very rarely fail to read back: 7.038531e-26 lies so near the halfway
    // point to the next single that as a double it lands on that point, and then rounds to the
    // even neighbour. The fewest correctly rounded digits that do read back are taken instead;
    // nine always do.
    const auto readsBack = [value](const Decimal& digits) {
        const std::span<const std::uint8_t> significant(
            digits.digits.data(), static_cast<std::size_t>(digits.count));
        return static_cast<float>(toDouble(significant, false, digits.exponent + 1)) == value;
    };
    const Shortest first = shortest(value);
    if (first.clearOfHalfwayPoints || readsBack(first.decimal))
        return first.decimal;
    for (int count = 1;; ++count) {
        const Decimal digits = rounded(value, count);
        if (count == 9 || readsBack(digits))
            return digits;
    }
}

} // namespace measure::decimal
