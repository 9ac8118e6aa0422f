// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result's text: the shortest digits that read back as the same single-precision value
// (std::to_chars finds them, checked against the way a box reads), laid out plainly when that
// stays short.
#include "measure.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace measure {
namespace {

// Decimal exponents shown without an exponent: 0.00001 up to 16 integer digits, which covers
// every value a school exercise is likely to produce.
constexpr int kPlainFrom = -5;
constexpr int kPlainTo = 15;

char16_t zeroOf(Digits digits)
{
    switch (digits) {
    case Digits::ArabicIndic:
        return u'\u0660';
    case Digits::ExtendedArabicIndic:
        return u'\u06F0';
    case Digits::Western:
        break;
    }
    return u'0';
}

// The mantissa "[-]d[.ddd]" times ten to the exponent, without an exponent.
std::string_view layOutPlainly(std::string_view mantissa, int exponent, std::array<char, 32>& buffer)
{
    std::size_t length = 0;
    if (mantissa.front() == '-') {
        buffer[length++] = '-';
        mantissa.remove_prefix(1);
    }
    std::array<char, 9> significant;
    std::size_t count = 0;
    for (const char c : mantissa) {
        if (c != '.')
            significant[count++] = c;
    }

    if (exponent < 0) {
        buffer[length++] = '0';
        buffer[length++] = '.';
        for (int i = -1; i > exponent; --i)
            buffer[length++] = '0';
        for (std::size_t i = 0; i < count; ++i)
            buffer[length++] = significant[i];
    } else {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        for (std::size_t i = 0; i < integerDigits; ++i)
            buffer[length++] = i < count ? significant[i] : '0';
        if (count > integerDigits) {
            buffer[length++] = '.';
            for (std::size_t i = integerDigits; i < count; ++i)
                buffer[length++] = significant[i];
        }
    }
    return {buffer.data(), length};
}

std::u16string inDigits(std::string_view ascii, Digits digits)
{
    const bool arabic = digits != Digits::Western;
    const char16_t zero = zeroOf(digits);
    std::u16string text(ascii.size(), u'\0');
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const char c = ascii[i];
        if (c >= '0' && c <= '9')
            text[i] = static_cast<char16_t>(zero + (c - '0'));
        else if (c == '.' && arabic)
            text[i] = u'\u066B';
        else
            text[i] = static_cast<char16_t>(c);
    }
    return text;
}

// Whether the text comes back as the value through readNumber's way: a double first, then a
// single.
bool readsBack(const char* first, const char* last, float value)
{
    double back = 0.0;
    std::from_chars(first, last, back);
    return static_cast<float>(back) == value;
}

// Digits as [-]d[.ddd]e±XX, at most "-1.2345678e-38", that read back as the value. The shortest
// digits for a single very rarely fail that: 7.038531e-26 lies so near the halfway point to the
// next single that as a double it lands on that point, and then rounds to the even neighbour.
// The fewest correctly rounded digits that do read back are taken instead; nine always do.
std::string_view roundTripDigits(float value, std::array<char, 24>& buffer)
{
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    char* end = std::to_chars(first, last, value, std::chars_format::scientific).ptr;
    if (std::isfinite(value)) {
        for (int precision = 0; precision <= 8 && !readsBack(first, end, value); ++precision)
            end = std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
    }
    return {first, static_cast<std::size_t>(end - first)};
}

} // namespace

std::u16string numberText(float value, Digits digits)
{
    if (value == 0.0f)
        value = 0.0f; // negative zero is just zero to a student

    // An infinity or a NaN, which calculate never writes, comes out as "inf" or "nan".
    std::array<char, 24> scientific;
    std::string_view text = roundTripDigits(value, scientific);

    std::array<char, 32> plain;
    if (std::isfinite(value)) {
        const std::size_t letter = text.find('e');
        const char* exponentStart = text.data() + letter + 1;
        if (*exponentStart == '+')
            ++exponentStart;
        int exponent = 0;
        std::from_chars(exponentStart, text.data() + text.size(), exponent);
        if (exponent >= kPlainFrom && exponent <= kPlainTo)
            text = layOutPlainly(text.substr(0, letter), exponent, plain);
    }
    return inDigits(text, digits);
}

} // namespace measure
