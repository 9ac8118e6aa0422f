// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The formulas as the student reads them, from their terms: the formula on each button, and the
// worked calculation, the spoken sentence and the solution of each result.
#include "measure.h"
#include "wording.h"

#include <array>

namespace measure {
namespace {

using enum TermKind;

// The terms in words and numbers: each operand as operandText gives it, whole-number constants
// in the given digits.
template <typename OperandText>
void write(std::u16string& text, std::span<const Term> terms, Digits digits, const Wording& wording,
    OperandText operandText)
{
    for (const Term& term : terms) {
        switch (term.kind) {
        case Input:
            text += operandText(static_cast<std::size_t>(term.value));
            break;
        case Number:
            text += numberText(static_cast<float>(term.value), digits);
            break;
        case Plus:
            text += wording.plus;
            break;
        case Times:
            text += wording.times;
            break;
        case DividedBy:
            text += wording.dividedBy;
            break;
        case Open:
            text += wording.open;
            break;
        case Close:
            text += wording.close;
            break;
        case Power:
            if (term.value == 2 && !wording.squared.empty()) {
                text += wording.squared;
            } else if (term.value == 3 && !wording.cubed.empty()) {
                text += wording.cubed;
            } else {
                text += wording.power;
                text += numberText(static_cast<float>(term.value), digits);
            }
            break;
        }
    }
}

// A plain number's or a fraction's text as it is heard: its sign as a word.
std::u16string spokenSign(std::u16string_view written)
{
    std::u16string text;
    if (!written.empty() && written.front() == u'-') {
        text += kWords.negative;
        written.remove_prefix(1);
    }
    text += written;
    return text;
}

// What follows the calculation, each from its sign: the result ("= 1.5714285"), the exact value
// where its text is not the result's ("= 11/7"), and the value rounded as asked where it is not the
// exact one ("≈ 1.57"); empty where left out.
std::array<std::u16string, 3> bookSteps(const Measurement& measurement, const Answer& book)
{
    const std::u16string equals(kSigns.equals.substr(1));
    return {equals + writtenNumber(measurement.result, measurement.digits),
        book.exactDiffers ? equals + book.exact : std::u16string(),
        book.roundedDiffers ? std::u16string(kSigns.approximately) + book.rounded : std::u16string()};
}

// The formula with the numbers used, in the result's digits: written, a negative one in
// parentheses so that its sign is not taken for an operator; spoken, its sign as a word.
std::u16string calculationText(const Measurement& measurement, const Wording& wording)
{
    std::u16string text;
    write(text, terms(measurement.formula), measurement.digits, wording, [&](std::size_t box) {
        if (!wording.negative.empty())
            return spokenNumber(measurement.inputs[box], measurement.digits);
        std::u16string number = writtenNumber(measurement.inputs[box], measurement.digits);
        if (number.front() == u'-')
            number = u'(' + number + u')';
        return number;
    });
    return text;
}

// The rounded value as it is read aloud, its sign in words: "تقريبًا 1.57".
std::u16string roundedSpoken(const Answer& book)
{
    return std::u16string(kWords.approximately) + spokenSign(book.rounded);
}

// The worked calculation, the sentence and the solution, each from the one answer they end in.
std::u16string workedText(const Measurement& measurement, const Answer& book)
{
    std::u16string text = calculationText(measurement, kSigns);
    for (const std::u16string& step : bookSteps(measurement, book)) {
        if (step.empty())
            continue;
        text += u' ';
        text += step;
    }
    return text;
}

std::u16string spokenText(const Measurement& measurement, const Answer& book)
{
    std::u16string text = calculationText(measurement, kWords);
    text += kWords.equals;
    text += spokenNumber(measurement.result, measurement.digits);
    if (book.exactDiffers) {
        text += kWords.equals;
        text += spokenSign(book.exactSpoken);
    }
    if (book.roundedDiffers) {
        text += kWords.equals;
        text += roundedSpoken(book);
    }
    return text;
}

Solution solution(const Measurement& measurement, const Answer& book, std::u16string_view name,
    std::span<const std::u16string_view> inputNames)
{
    auto [result, exact, rounded] = bookSteps(measurement, book);
    std::u16string spoken = book.roundedDiffers ? roundedSpoken(book) : std::u16string();
    std::u16string resultSpoken;
    if (numberText(measurement.result).find(u'e') != std::u16string::npos)
        resultSpoken
            = std::u16string(kWords.equals.substr(1)) + spokenNumber(measurement.result, measurement.digits);
    // The lines under the formula start from its sign of equality, as on the board.
    return {formulaText(measurement.formula, name, inputNames, measurement.digits),
        std::u16string(kSigns.equals.substr(1)) + calculationText(measurement, kSigns), std::move(result),
        std::move(exact), std::move(rounded), std::move(spoken), std::move(resultSpoken)};
}

} // namespace

std::u16string formulaText(
    Formula formula, std::u16string_view name, std::span<const std::u16string_view> inputNames, Digits digits)
{
    std::u16string text(name);
    text += kSigns.equals;
    write(text, terms(formula), digits, kSigns, [inputNames](std::size_t box) {
        return box < inputNames.size() ? inputNames[box] : std::u16string_view{};
    });
    return text;
}

std::u16string workedText(const Measurement& measurement, Rounding rounding)
{
    return workedText(measurement, answer(measurement, rounding));
}

std::u16string spokenText(const Measurement& measurement, Rounding rounding)
{
    return spokenText(measurement, answer(measurement, rounding));
}

Solution solution(const Measurement& measurement, std::u16string_view name,
    std::span<const std::u16string_view> inputNames, Rounding rounding)
{
    return solution(measurement, answer(measurement, rounding), name, inputNames);
}

Click work(Formula formula, std::span<const std::u16string_view> inputs, std::u16string_view name,
    std::span<const std::u16string_view> inputNames, Rounding rounding)
{
    // Every box of the formula, a missing one empty, and none beyond: a result box passed by
    // mistake changes nothing.
    std::array<std::u16string_view, 3> texts{};
    const std::size_t count = static_cast<std::size_t>(inputCount(formula));
    for (std::size_t i = 0; i < count && i < inputs.size(); ++i)
        texts[i] = inputs[i];
    Click click{readBoxes(std::span(texts).first(count)), std::nullopt};
    const std::optional<Measurement> measurement = take(formula, click.boxes);
    if (!measurement)
        return click;
    // Made in place: the module is the smaller for it.
    Worked& worked = click.answer.emplace();
    worked.measurement = *measurement;
    worked.book = answer(worked.measurement, rounding);
    worked.result = boxText(measurement->result, measurement->digits);
    worked.worked = workedText(worked.measurement, worked.book);
    worked.spoken = spokenText(worked.measurement, worked.book);
    worked.solution = solution(worked.measurement, worked.book, name, inputNames);
    return click;
}

} // namespace measure
