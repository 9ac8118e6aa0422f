// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes, as UTF-8 and as UTF-16, read as a student's answer to an exercise and checked: never
// past the end of the text, a value in lowest terms over a positive denominator, blanks and marks
// ahead change nothing, a unit after a bare number only adds the unit, and every verdict is said.
#include "exercise.h"
#include "fuzz_text.h"

#include <numeric>

namespace {

bool sameReading(const measure::StudentAnswer& a, const measure::StudentAnswer& b)
{
    return a.form == b.form && a.value == b.value && a.places == b.places && a.hasUnit == b.hasUnit
        && a.unit == b.unit && a.unitPower == b.unitPower;
}

void checkAnswer(const std::u16string& text, std::uint32_t seed)
{
    using Form = measure::StudentAnswer::Form;
    const fuzzing::ExactText exact(text);
    const measure::StudentAnswer answer = measure::readAnswer(exact.view());
    const bool number = answer.form == Form::Decimal || answer.form == Form::Fraction;
    if (number) {
        fuzzing::require(answer.value.denominator > 0, "a denominator is above 0");
        fuzzing::require(
            std::gcd(answer.value.numerator, answer.value.denominator) == 1, "a value is in lowest terms");
        fuzzing::require(answer.form == Form::Decimal || answer.places == 0, "only a decimal has places");
    }

    const fuzzing::ExactText prefixed(u"\u200F \u00A0\t\u061C" + text);
    fuzzing::require(sameReading(measure::readAnswer(prefixed.view()), answer),
        "blanks and marks ahead of an answer change nothing");

    if (number && !answer.hasUnit) {
        const fuzzing::ExactText withUnit(text + u" سم³");
        const measure::StudentAnswer unit = measure::readAnswer(withUnit.view());
        fuzzing::require(unit.form == answer.form && unit.value == answer.value && unit.hasUnit
                && unit.unit == measure::Unit::Centimetre && unit.unitPower == 3,
            "a unit after a bare number only adds the unit");
    }

    const auto formula = static_cast<measure::Formula>(seed % measure::kFormulaCount);
    const measure::Exercise exercise = measure::exercise(
        formula, seed, measure::Rounding::Hundredth, measure::Unit::Centimetre, measure::Digits::ArabicIndic);
    const measure::Verdict verdict = measure::check(exercise, answer);
    fuzzing::require(!measure::verdictText(exercise, verdict).empty(), "every verdict is said");
    fuzzing::require((verdict.mistake == measure::Mistake::NoAnswer) == (answer.form == Form::Empty),
        "only an empty answer is no answer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t seed = size > 0 ? data[0] : 0;
    checkAnswer(fuzzing::decodeUtf8(data, size), seed);
    checkAnswer(fuzzing::decodeUtf16(data, size), seed);
    return 0;
}
