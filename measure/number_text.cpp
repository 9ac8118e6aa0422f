// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result's text: the shortest digits that read back as the same single-precision value,
// checked against the way a box reads, laid out plainly when that stays short.
#include "ascii_text.h"
#include "decimal.h"
#include "in_digits.h"
#include "measure.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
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

// At most "-0.0000012345678" or "-1.2345678e-38".
using NumberText = AsciiText<32>;

// d1.d2...dn × 10^exponent without an exponent: 0.000dddd, ddd.dd or ddd000.
void layOutPlainly(const decimal::Decimal& number, NumberText& text)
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

// d[.ddd]: the digits of a number written with an exponent.
void layOutSignificand(const decimal::Decimal& number, NumberText& text)
{
    text.putDigit(number.digits[0]);
    if (number.count > 1) {
        text.put('.');
        for (std::size_t i = 1; i < static_cast<std::size_t>(number.count); ++i)
            text.putDigit(number.digits[i]);
    }
}

// e±XX, with at least two exponent digits.
void layOutExponent(int exponent, NumberText& text)
{
    text.put('e');
    text.put(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude >= 10)
        text.putDigit(magnitude / 10);
    else
        text.put('0');
    text.putDigit(magnitude % 10);
}

// A finite value's text in its parts: whether it is negative, its digits (plain, or the
// significand where there is an exponent) and the exponent, if any.
struct Parts {
    bool negative = false;
    NumberText digits;
    std::optional<int> exponent;
};

Parts partsOf(float value)
{
    Parts parts;
    parts.negative = value < 0.0f; // negative zero is just zero to a student
    const float magnitude = std::fabs(value);
    if (magnitude == 0.0f) {
        parts.digits.put('0');
        return parts;
    }
    const decimal::Decimal number = decimal::shown(magnitude);
    if (number.exponent >= kPlainFrom && number.exponent <= kPlainTo) {
        layOutPlainly(number, parts.digits);
    } else {
        layOutSignificand(number, parts.digits);
        parts.exponent = number.exponent;
    }
    return parts;
}

// Marks that keep a run left to right, whole, inside right-to-left text, and say nothing
// themselves: a box reads past them.
constexpr char16_t kLeftToRightIsolate = u'\u2066';
constexpr char16_t kPopIsolate = u'\u2069';
constexpr char16_t kLeftToRightMark = u'\u200E';
constexpr char16_t kRightToLeftMark = u'\u200F';

// Exponents as a book raises them. Only Western digits have raised forms, so every digit set
// raises these.
constexpr std::u16string_view kRaisedDigits = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
constexpr char16_t kRaisedMinus = u'⁻';

std::u16string raised(int exponent)
{
    std::u16string text;
    if (exponent < 0)
        text += kRaisedMinus;
    const std::string digits = std::to_string(std::abs(exponent));
    for (const char digit : digits)
        text += kRaisedDigits[static_cast<std::size_t>(digit - '0')];
    return text;
}

// A whole number from 1 to 99 in words, as an exponent is read: "ستة", "ثمانية وثلاثون".
std::u16string inWords(int number)
{
    static constexpr std::u16string_view kOnes[]
        = {u"", u"واحد", u"اثنان", u"ثلاثة", u"أربعة", u"خمسة", u"ستة", u"سبعة", u"ثمانية", u"تسعة"};
    static constexpr std::u16string_view kTens[]
        = {u"", u"عشرة", u"عشرون", u"ثلاثون", u"أربعون", u"خمسون", u"ستون", u"سبعون", u"ثمانون", u"تسعون"};
    const int ones = number % 10, tens = number / 10;
    if (tens == 0)
        return std::u16string(kOnes[ones]);
    if (ones == 0)
        return std::u16string(kTens[tens]);
    if (tens == 1) {
        if (ones == 1)
            return u"أحد عشر";
        if (ones == 2)
            return u"اثنا عشر";
        return std::u16string(kOnes[ones]) + u" عشر";
    }
    return std::u16string(kOnes[ones]) + u" و" + std::u16string(kTens[tens]);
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

    Parts parts = partsOf(value);
    NumberText text;
    if (parts.negative)
        text.put('-');
    for (const char c : parts.digits.view())
        text.put(c);
    if (parts.exponent)
        layOutExponent(*parts.exponent, text);
    return inDigits(text.view(), digits);
}

std::u16string boxText(float value, Digits digits)
{
    if (!std::isfinite(value))
        return numberText(value, digits);
    const Parts parts = partsOf(value);
    // A box that takes its direction from its text (the desktop's) would set a sign with nothing
    // of a direction after it on the left: the mark makes the text right to left.
    std::u16string text = parts.negative ? std::u16string{kRightToLeftMark, u'-'} : u"";
    if (!parts.exponent)
        return text + inDigits(parts.digits.view(), digits);
    NumberText exponent;
    layOutExponent(*parts.exponent, exponent);
    text += kLeftToRightIsolate;
    text += inDigits(parts.digits.view(), digits);
    text += inDigits(exponent.view(), digits);
    text += kPopIsolate;
    return text;
}

std::u16string writtenNumber(float value, Digits digits)
{
    if (!std::isfinite(value))
        return numberText(value, digits);
    const Parts parts = partsOf(value);
    std::u16string text = parts.negative ? u"-" : u"";
    if (!parts.exponent)
        return text + inDigits(parts.digits.view(), digits);
    text += kLeftToRightIsolate;
    text += inDigits(parts.digits.view(), digits);
    // Between two Arabic-Indic numbers the sign of times would take their right-to-left reading
    // and set "١٠" before the digits: a left-to-right mark keeps it in the left-to-right run.
    text += kLeftToRightMark;
    text += u" × ";
    text += inDigits("10", digits);
    text += raised(*parts.exponent);
    text += kPopIsolate;
    return text;
}

std::u16string spokenNumber(float value, Digits digits)
{
    if (!std::isfinite(value))
        return numberText(value, digits);
    const Parts parts = partsOf(value);
    std::u16string text = parts.negative ? u"سالب " : u"";
    text += inDigits(parts.digits.view(), digits);
    if (parts.exponent) {
        text += u" ضرب عشرة أس ";
        if (*parts.exponent < 0)
            text += u"سالب ";
        text += inWords(std::abs(*parts.exponent));
    }
    return text;
}

} // namespace measure
