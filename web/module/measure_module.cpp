// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic for the page, as a few functions of a WebAssembly module that web/page/measure.js
// calls. Texts cross as UTF-16 in the module's memory: the loader makes room for a request's texts
// (request), writes their lengths and code units where lengths and units say, calls, and reads
// each output from where output says. Every pointer stays good until the next request.
#include "exercise.h"
#include "measure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define FILONAS_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

std::vector<std::uint32_t> requestLengths;
std::u16string requestUnits;
std::array<std::u16string, 15> outputs;
std::array<double, 3> boxValues{};
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

bool isFormula(int formula) { return formula >= 0 && formula < measure::kFormulaCount; }

// The exercise a seed sets, for a formula that is one; any other rounding is the hundredth, any
// other unit the centimetre and any other digits Arabic-Indic.
measure::Exercise exerciseOf(int formula, std::uint32_t seed, int rounding, int unit, int digits)
{
    return measure::exercise(static_cast<measure::Formula>(formula), seed,
        rounding >= 0 && rounding <= 3 ? static_cast<measure::Rounding>(rounding)
                                       : measure::Rounding::Hundredth,
        unit >= 0 && unit <= 3 ? static_cast<measure::Unit>(unit) : measure::Unit::Centimetre,
        digits >= 0 && digits <= 2 ? static_cast<measure::Digits>(digits) : measure::Digits::ArabicIndic);
}

// The request's texts, in order; lengths that run past the units are cut short.
std::vector<std::u16string_view> requestTexts()
{
    std::vector<std::u16string_view> texts;
    const std::u16string_view units(requestUnits);
    std::size_t at = 0;
    for (const std::uint32_t length : requestLengths) {
        texts.push_back(units.substr(std::min(at, units.size()), length));
        at += length;
    }
    return texts;
}

} // namespace

// Room for count texts of units UTF-16 code units in all.
FILONAS_EXPORT("request") void request(std::uint32_t count, std::uint32_t units)
{
    requestLengths.assign(count, 0);
    requestUnits.assign(units, u'\0');
}

FILONAS_EXPORT("lengths") std::uint32_t* lengths() { return requestLengths.data(); }

FILONAS_EXPORT("units") char16_t* units() { return requestUnits.data(); }

// How many boxes the formula reads; -1 for no formula.
FILONAS_EXPORT("inputCount") int inputCount(int formula)
{
    return isFormula(formula) ? measure::inputCount(static_cast<measure::Formula>(formula)) : -1;
}

// The click on the request's texts (T1, T2, T3): 1 with the result's box text as output 0 and the
// worked calculation as output 1; 0 when a number is too large; -1 for no formula.
FILONAS_EXPORT("calculate") int calculate(int formula)
{
    if (!isFormula(formula))
        return -1;
    const std::vector<std::u16string_view> texts = requestTexts();
    const std::optional<measure::Measurement> measurement
        = measure::take(static_cast<measure::Formula>(formula), texts);
    if (!measurement)
        return 0;
    outputs[0] = measure::boxText(measurement->result, measurement->digits);
    outputs[1] = measure::workedText(*measurement);
    return 1;
}

// The click with its solution and the book's answer: the request holds the formula's boxes (as
// many as inputCount says), then the measurement's name, then the boxes' names; rounding is a
// measure::Rounding (the hundredth for any other value). Outputs 0 to 4 are the result, the worked
// calculation and the solution's first three lines; 5 to 9 the answer's exact value, its numerator
// and denominator, the exact value spoken, and the rounded value; 10 and 11 the solution's lines of
// the exact and the rounded value (empty where it leaves them out); 12 the worked calculation
// spoken, for a screen reader to announce, 13 the rounded line spoken and 14 the result line
// spoken where its number has a power of ten (empty otherwise). Returns 1, plus 2 when
// the exact value is not the result's text and 4 when the rounded value is not the exact one; 0
// when a number is too large; -1 for no formula.
FILONAS_EXPORT("solve") int solve(int formula, int rounding)
{
    if (!isFormula(formula))
        return -1;
    const auto which = static_cast<measure::Formula>(formula);
    const std::vector<std::u16string_view> texts = requestTexts();
    const std::span<const std::u16string_view> all(texts);
    const std::size_t boxes = std::min(all.size(), static_cast<std::size_t>(measure::inputCount(which)));
    const std::optional<measure::Measurement> measurement = measure::take(which, all.first(boxes));
    if (!measurement)
        return 0;
    const std::u16string_view name = all.size() > boxes ? all[boxes] : std::u16string_view{};
    const std::span<const std::u16string_view> inputNames
        = all.size() > boxes ? all.subspan(boxes + 1) : std::span<const std::u16string_view>{};
    const measure::Rounding places = rounding >= 0 && rounding <= 3 ? static_cast<measure::Rounding>(rounding)
                                                                    : measure::Rounding::Hundredth;
    measure::Solution lines = measure::solution(*measurement, name, inputNames, places);
    measure::Answer answer = measure::answer(*measurement, places);
    outputs[0] = measure::boxText(measurement->result, measurement->digits);
    outputs[1] = measure::workedText(*measurement, places);
    outputs[2] = std::move(lines.formula);
    outputs[3] = std::move(lines.calculation);
    outputs[4] = std::move(lines.result);
    outputs[5] = std::move(answer.exact);
    outputs[6] = std::move(answer.numerator);
    outputs[7] = std::move(answer.denominator);
    outputs[8] = std::move(answer.exactSpoken);
    outputs[9] = std::move(answer.rounded);
    outputs[10] = std::move(lines.exact);
    outputs[11] = std::move(lines.rounded);
    outputs[12] = measure::spokenText(*measurement, places);
    outputs[13] = std::move(lines.roundedSpoken);
    outputs[14] = std::move(lines.resultSpoken);
    return 1 | (answer.exactDiffers ? 2 : 0) | (answer.roundedDiffers ? 4 : 0);
}

// The formula's text, named by the request's first text, its inputs by the rest, as output 0, its
// numbers in digits (a measure::Digits), Arabic-Indic for any other value: 1, or -1 for no formula.
FILONAS_EXPORT("formulaText") int formulaText(int formula, int digits)
{
    if (!isFormula(formula))
        return -1;
    const std::vector<std::u16string_view> texts = requestTexts();
    const std::u16string_view name = texts.empty() ? std::u16string_view{} : texts.front();
    const std::span<const std::u16string_view> inputNames
        = texts.empty() ? std::span<const std::u16string_view>{} : std::span(texts).subspan(1);
    const measure::Digits written
        = digits >= 0 && digits <= 2 ? static_cast<measure::Digits>(digits) : measure::Digits::ArabicIndic;
    outputs[0] = measure::formulaText(static_cast<measure::Formula>(formula), name, inputNames, written);
    return 1;
}

// The request's texts (the first three) read as a click reads a calculator's boxes: as output i,
// box i's number as a solution writes it, in the digits a result of them all is written in (empty
// for a box with no number or one too large), and as boxValue(i) its value as a formula takes it
// (NaN for no number). Returns those digits (a measure::Digits), or -1 when no box holds a number.
FILONAS_EXPORT("readBoxes") int readBoxes()
{
    const std::vector<std::u16string_view> texts = requestTexts();
    const std::size_t count = std::min(texts.size(), boxValues.size());
    std::array<measure::Reading, 3> readings{};
    for (std::size_t i = 0; i < count; ++i)
        readings[i] = measure::readNumber(texts[i]);
    const std::optional<measure::Digits> digits
        = measure::commonDigits(std::span<const measure::Reading>(readings.data(), count));
    for (std::size_t i = 0; i < boxValues.size(); ++i) {
        const auto value = static_cast<float>(readings[i].value);
        const bool number = i < count && readings[i].hasDigits;
        boxValues[i] = number ? value : kNoNumber;
        outputs[i] = number && std::isfinite(value)
            ? measure::numberText(value, digits.value_or(measure::Digits::Western))
            : std::u16string();
    }
    return digits ? static_cast<int>(*digits) : -1;
}

FILONAS_EXPORT("boxValue") double boxValue(int which)
{
    return which >= 0 && which < static_cast<int>(boxValues.size())
        ? boxValues[static_cast<std::size_t>(which)]
        : kNoNumber;
}

// The exercise a seed sets on a formula, with the student's rounding (a measure::Rounding), unit (a
// measure::Unit) and digits (a measure::Digits): its sentence as output 0, and its lengths as
// outputs 1 to 3, as boxes would hold them (empty past the formula's boxes). Returns 1, plus 2 when
// it asks for a rounding; -1 for no formula.
FILONAS_EXPORT("exercise") int exercise(int formula, std::uint32_t seed, int rounding, int unit, int digits)
{
    if (!isFormula(formula))
        return -1;
    const measure::Exercise set = exerciseOf(formula, seed, rounding, unit, digits);
    outputs[0] = measure::exerciseText(set);
    for (int box = 0; box < 3; ++box)
        outputs[static_cast<std::size_t>(box) + 1]
            = box < measure::inputCount(set.formula) ? measure::lengthText(set, box) : std::u16string();
    return 1 | (measure::asksRounding(set) ? 2 : 0);
}

// The request's first text as the answer to that exercise: the verdict as output 0. Returns the
// mistake (a measure::Mistake), plus 16 when the answer is right but has no unit; -1 for no formula.
FILONAS_EXPORT("checkAnswer")
int checkAnswer(int formula, std::uint32_t seed, int rounding, int unit, int digits)
{
    if (!isFormula(formula))
        return -1;
    const measure::Exercise set = exerciseOf(formula, seed, rounding, unit, digits);
    const std::vector<std::u16string_view> texts = requestTexts();
    const measure::Verdict verdict
        = measure::check(set, measure::readAnswer(texts.empty() ? std::u16string_view{} : texts.front()));
    outputs[0] = measure::verdictText(set, verdict);
    return static_cast<int>(verdict.mistake) | (verdict.unitMissing ? 16 : 0);
}

FILONAS_EXPORT("output") const char16_t* output(int which)
{
    return outputs.at(static_cast<std::size_t>(which)).data();
}

FILONAS_EXPORT("outputLength") std::uint32_t outputLength(int which)
{
    return static_cast<std::uint32_t>(outputs.at(static_cast<std::size_t>(which)).size());
}
