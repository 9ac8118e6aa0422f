// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result's text: the shortest digits that read back as the same single-precision value,
// checked against the way a box reads, laid out plainly when that stays short.
#include "decimal.h"
#include "in_digits.h"
#include "measure.h"

#include <array>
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

class AsciiText {
public:
    void put(char c) { m_text[m_length++] = c; }
    void putDigit(int digit) { put(static_cast<char>('0' + digit)); }
    std::string_view view() const { return {m_text.data(), m_length}; }

private:
    std::array<char, 32> m_text; // at most "-0.0000012345678" or "-1.2345678e-38"
    std::size_t m_length = 0;
};

// d1.d2...dn × 10^exponent without an exponent: 0.000dddd, ddd.dd or ddd000.
void layOutPlainly(const decimal::Decimal& number, AsciiText& text)
{
    const auto digit = [&](int i) { return number.digits[static_cast<std::size_t>(i)]; };
    if (number.exponent < 0) {
        text.put('0');
        text.put('.');
        for (int i = -1; i > number.exponent; --i)
            text.put('0');
        for (int i = 0; i < number.count; ++i)
            text.putDigit(digit(i));
        return;
    }
    const int integerDigits = number.exponent + 1;
    for (int i = 0; i < integerDigits; ++i)
        text.putDigit(i < number.count ? digit(i) : 0);
    if (number.count > integerDigits) {
        text.put('.');
        for (int i = integerDigits; i < number.count; ++i)
            text.putDigit(digit(i));
    }
}

// d[.ddd]e±XX, with at least two exponent digits.
void layOutWithExponent(const decimal::Decimal& number, AsciiText& text)
{
    text.putDigit(number.digits[0]);
    if (number.count > 1) {
        text.put('.');
        for (std::size_t i = 1; i < static_cast<std::size_t>(number.count); ++i)
            text.putDigit(number.digits[i]);
    }
    text.put('e');
    text.put(number.exponent < 0 ? '-' : '+');
    const int exponent = std::abs(number.exponent);
    if (exponent >= 10)
        text.putDigit(exponent / 10);
    else
        text.put('0');
    text.putDigit(exponent % 10);
}

} // namespace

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

std::u16string numberText(float value, Digits digits)
{
    // Calculate never writes these.
    if (std::isinf(value))
        return inDigits(value < 0.0f ? "-inf" : "inf", digits);
    if (std::isnan(value))
        return inDigits(std::signbit(value) ? "-nan" : "nan", digits);

    AsciiText text;
    if (value < 0.0f) // negative zero is just zero to a student
        text.put('-');
    const float magnitude = std::fabs(value);
    if (magnitude == 0.0f) {
        text.put('0');
    } else {
        const decimal::Decimal number = decimal::written(magnitude);
        if (number.exponent >= kPlainFrom && number.exponent <= kPlainTo)
            layOutPlainly(number, text);
        else
            layOutWithExponent(number, text);
    }
    return inDigits(text.view(), digits);
}

} // namespace measure
