// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole click on any texts: the first byte picks the formula, a length byte ahead of each
// box but the last splits the rest into the boxes, taken both as UTF-8 and as UTF-16. Either a
// finite result is written that reads back as the single the formula gives on the boxes'
// singles, in the boxes' shared digits, or some number was too large and nothing is written.
// The formula's written terms must compute the same, and its worked calculation end in that result.
// The book's answer, to every rounding, must be its exact value written out and rounded, near what
// the machine computed.
#include "fuzz_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using Decoder = std::u16string (*)(const std::uint8_t*, std::size_t);

__extension__ using Wide = __int128;

Wide magnitude(Wide value) { return value < 0 ? -value : value; }

// The digits of a text in any digit set, as one whole number, the separator skipped: "-١٫٥٠" is 150.
Wide digitsOf(std::u16string_view text)
{
    Wide value = 0;
    for (const char16_t c : text) {
        for (const char16_t zero : {u'0', u'\u0660', u'\u06F0'}) {
            if (c >= zero && c <= zero + 9)
                value = value * 10 + (c - zero);
        }
    }
    return value;
}

double readBack(std::u16string_view text)
{
    const fuzzing::ExactText exact(text);
    const measure::Reading reading = measure::readNumber(exact.view());
    fuzzing::require(reading.hasDigits, "an answer's text starts with a number");
    return reading.value;
}

// The book's answer against what the machine computed, its own exact value and its texts.
void checkAnswer(
    const measure::Measurement& measurement, const std::u16string& result, measure::Rounding rounding)
{
    const measure::Answer answer = measure::answer(measurement, rounding);
    const std::optional<measure::Exact> exact = measure::exactValue(measurement);
    // The worked calculation writes the result for a student: a power of ten in place of an exponent.
    std::u16string worked = u" = " + measure::writtenNumber(measurement.result, measurement.digits);
    if (!exact) {
        fuzzing::require(answer.exact.empty() && answer.numerator.empty() && answer.denominator.empty()
                && answer.exactSpoken.empty() && answer.rounded.empty() && !answer.exactDiffers
                && !answer.roundedDiffers,
            "no exact value, no answer");
    } else {
        const Wide numerator = exact->numerator, denominator = exact->denominator;
        fuzzing::require(denominator > 0 && std::gcd(exact->numerator, exact->denominator) == 1,
            "the exact value is in lowest terms");
        fuzzing::require(
            magnitude(numerator) <= measure::kLargestExactTerm && denominator <= measure::kLargestExactTerm,
            "the exact value has at most 15 digits above and below");

        // Each input's text lies within half a unit in the last place of its single, so at most
        // a few units in 2^24 of each product of inputs, of which the formulas take three at most;
        // the machine then rounds to a single once. Measured against the formula on the inputs'
        // magnitudes, so that terms which cancel each other are allowed for.
        const std::size_t count = static_cast<std::size_t>(measure::inputCount(measurement.formula));
        std::array<float, 3> magnitudes{};
        for (std::size_t i = 0; i < count; ++i)
            magnitudes[i] = std::fabs(measurement.inputs[i]);
        const double scale = measure::evaluate(measurement.formula, {magnitudes.data(), count});
        const double value = static_cast<double>(numerator) / static_cast<double>(denominator);
        fuzzing::require(std::fabs(value - measurement.result)
                <= std::ldexp(scale, -20) + std::ldexp(std::fabs(measurement.result), -23) + 0x1p-149,
            "the exact value lies as near the machine's result as its rounding allows");

        const bool fraction = !answer.numerator.empty();
        if (fraction) {
            // The sign is the whole fraction's, before it, on neither part.
            fuzzing::require(readBack(answer.numerator) == static_cast<double>(magnitude(numerator))
                    && readBack(answer.denominator) == static_cast<double>(denominator),
                "a fraction's numerator and denominator read back as themselves, without a sign");
            const std::u16string sign = numerator < 0 ? u"-" : u"";
            fuzzing::require(answer.exact == sign + answer.numerator + u'/' + answer.denominator
                    && answer.exactSpoken == sign + answer.numerator + u" على " + answer.denominator,
                "a fraction is written and spoken from its sign and parts");
            std::int64_t rest = exact->denominator;
            while (rest % 2 == 0)
                rest /= 2;
            while (rest % 5 == 0)
                rest /= 5;
            fuzzing::require(rest != 1, "a fraction is written only where no decimal ends");
        } else {
            fuzzing::require(answer.denominator.empty() && answer.exactSpoken == answer.exact,
                "a decimal has no parts and is spoken as written");
            fuzzing::require(readBack(answer.exact) == value, "an exact decimal reads back as its value");
            fuzzing::require(answer.exact != u"-0", "zero has no sign");
        }
        fuzzing::require(
            answer.exactDiffers == (answer.exact != result), "exactDiffers tells the texts apart");

        // The rounded value, in units of its last place: within half a unit of the exact value,
        // a tie away from zero, and exactly the places asked for.
        const int places = static_cast<int>(rounding);
        Wide unit = 1;
        for (int i = 0; i < places; ++i)
            unit *= 10;
        const Wide units = digitsOf(answer.rounded);
        const Wide twiceError = 2 * magnitude(units * denominator - magnitude(numerator) * unit);
        fuzzing::require(twiceError < denominator
                || (twiceError == denominator && units * denominator > magnitude(numerator) * unit),
            "the rounded value is the nearest, a tie away from zero");
        fuzzing::require(answer.rounded.starts_with(u'-') == (numerator < 0 && units != 0),
            "the rounded value keeps the sign, and zero has none");
        const std::size_t separator = answer.rounded.find_first_of(u".\u066B");
        fuzzing::require(places == 0
                ? separator == std::u16string::npos
                : answer.rounded.size() - separator - 1 == static_cast<std::size_t>(places),
            "the rounded value has the places asked for");
        // Both sides correctly rounded from the same number, while a double holds the units exactly.
        if (units <= Wide{1} << 53) {
            const double rounded
                = static_cast<double>(numerator < 0 ? -units : units) / static_cast<double>(unit);
            fuzzing::require(
                readBack(answer.rounded) == rounded, "the rounded value reads back as its value");
        }
        fuzzing::require(answer.roundedDiffers == (units * denominator != magnitude(numerator) * unit),
            "roundedDiffers tells the values apart");

        const std::u16string all = answer.exact + answer.exactSpoken + answer.rounded;
        for (const char16_t c : all) {
            const bool western = c >= u'0' && c <= u'9';
            const bool arabic = c >= u'\u0660' && c <= u'\u0669';
            const bool extended = c >= u'\u06F0' && c <= u'\u06F9';
            const bool digit = measurement.digits == measure::Digits::Western ? western
                : measurement.digits == measure::Digits::ArabicIndic          ? arabic
                                                                              : extended;
            fuzzing::require(
                digit || !(western || arabic || extended), "an answer is in the result's digits");
        }
        if (answer.exactDiffers)
            worked += u" = " + answer.exact;
        if (answer.roundedDiffers)
            worked += u" ≈ " + answer.rounded;
    }
    fuzzing::require(measure::workedText(measurement, rounding).ends_with(worked),
        "the worked calculation ends in the result, then the exact value and the rounded one where they "
        "differ");
    // What a screen reader announces: signs would go unspoken, a number's sign be heard as "minus".
    fuzzing::require(
        measure::spokenText(measurement, rounding).find_first_of(u"÷×=≈+-()/") == std::u16string::npos,
        "the spoken calculation has words, not signs");
}

void checkClick(measure::Formula formula, const std::vector<std::u16string>& boxes)
{
    std::vector<fuzzing::ExactText> exact;
    std::vector<std::u16string_view> views;
    for (const std::u16string& box : boxes)
        exact.emplace_back(box);
    for (const fuzzing::ExactText& text : exact)
        views.push_back(text.view());

    const std::optional<std::u16string> result = measure::calculate(formula, views);

    std::array<float, 3> singles{};
    bool tooLarge = false;
    std::optional<measure::Digits> shared;
    bool mixed = false;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const measure::Reading reading = measure::readNumber(views[i]);
        singles[i] = static_cast<float>(reading.value);
        tooLarge = tooLarge || !std::isfinite(singles[i]);
        if (reading.hasDigits) {
            mixed = mixed || (shared && *shared != reading.digits);
            shared = reading.digits;
        }
    }
    float expected = 0.0f;
    if (!tooLarge) {
        const double evaluated = measure::evaluate(formula, {singles.data(), views.size()});
        expected = static_cast<float>(evaluated);
        tooLarge = !std::isfinite(expected);
    }
    fuzzing::require(
        result.has_value() == !tooLarge, "nothing is written exactly when a number is too large");
    if (result) {
        const measure::Digits digits = shared && !mixed ? *shared : measure::Digits::Western;
        fuzzing::requireReadsBack(*result, expected, digits);
        const measure::Measurement measurement = *measure::take(formula, views);
        for (int places = 0; places <= 3; ++places)
            checkAnswer(measurement, *result, static_cast<measure::Rounding>(places));
    }

    // Whatever stands in the result box is never an input.
    views.push_back(u"1e39");
    fuzzing::require(measure::calculate(formula, views) == result, "an extra box changes nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto formula = static_cast<measure::Formula>(data[0] % measure::kFormulaCount);
    const std::size_t count = static_cast<std::size_t>(measure::inputCount(formula));

    for (const Decoder decode : {Decoder{fuzzing::decodeUtf8}, Decoder{fuzzing::decodeUtf16}}) {
        std::vector<std::u16string> boxes;
        std::size_t at = 1;
        for (std::size_t box = 0; box < count; ++box) {
            std::size_t length = size - at;
            if (box + 1 < count && at < size) {
                length = std::min<std::size_t>(data[at], size - at - 1);
                ++at;
            }
            boxes.push_back(decode(data + at, length));
            at += length;
        }
        checkClick(formula, boxes);
    }
    return 0;
}
