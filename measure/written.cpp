// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fifteen formulas as the student reads them: one table of terms, from which the formula
// on each button and the worked calculation on each result are written, and which a small
// evaluator walks so that a test can hold it to evaluate, bit for bit.
#include "measure.h"
#include "walk.h"
#include "wording.h"

#include <array>

namespace measure {
namespace {

using enum TermKind;

constexpr Term input(int box) { return {Input, box}; }
constexpr Term number(int value) { return {Number, value}; }
constexpr Term power(int exponent) { return {Power, exponent}; }
constexpr Term kPlus{Plus};
constexpr Term kTimes{Times};
constexpr Term kDividedBy{DividedBy};
constexpr Term kOpen{Open};
constexpr Term kClose{Close};

// Each screen's boxes by what they hold, T1 first.
namespace cuboid {
constexpr Term length = input(0), width = input(1), height = input(2);
}
namespace cylinder {
constexpr Term radius = input(0), height = input(1);
}
namespace rectangle {
constexpr Term length = input(0), width = input(1);
}
constexpr Term kSide = input(0);
constexpr Term kRadius = input(0);

constexpr Term kCuboidVolume[] = {cuboid::width, kTimes, cuboid::length, kTimes, cuboid::height};
constexpr Term kCuboidLateralArea[]
    = {kOpen, cuboid::width, kPlus, cuboid::length, kClose, kTimes, number(2), kTimes, cuboid::height};
constexpr Term kCuboidTotalArea[] = {kOpen, cuboid::width, kPlus, cuboid::length, kClose, kTimes, number(2),
    kTimes, cuboid::height, kPlus, cuboid::width, kTimes, cuboid::length, kTimes, number(2)};

constexpr Term kCubeVolume[] = {kSide, power(3)};
constexpr Term kCubeLateralArea[] = {kSide, power(2), kTimes, number(4)};
constexpr Term kCubeTotalArea[] = {kSide, power(2), kTimes, number(6)};

constexpr Term kCylinderVolume[] = {number(22), kDividedBy, number(7), kTimes, cylinder::radius, kTimes,
    cylinder::radius, kTimes, cylinder::height};
constexpr Term kCylinderLateralArea[] = {
    number(22), kDividedBy, number(7), kTimes, number(2), kTimes, cylinder::radius, kTimes, cylinder::height};
constexpr Term kCylinderTotalArea[] = {number(22), kDividedBy, number(7), kTimes, number(2), kTimes,
    cylinder::radius, kTimes, cylinder::height, kPlus, number(22), kDividedBy, number(7), kTimes, number(2),
    kTimes, cylinder::radius, kTimes, cylinder::radius};

constexpr Term kSquareArea[] = {kSide, power(2)};
constexpr Term kSquarePerimeter[] = {kSide, kTimes, number(4)};

constexpr Term kRectangleArea[] = {rectangle::width, kTimes, rectangle::length};
constexpr Term kRectanglePerimeter[]
    = {kOpen, rectangle::width, kPlus, rectangle::length, kClose, kTimes, number(2)};

constexpr Term kCircleArea[] = {number(22), kDividedBy, number(7), kTimes, kRadius, kTimes, kRadius};
constexpr Term kCirclePerimeter[] = {number(22), kDividedBy, number(7), kTimes, number(2), kTimes, kRadius};

struct Written {
    Formula formula;
    std::span<const Term> terms;
};

constexpr Written kWritten[kFormulaCount] = {
    {Formula::CuboidVolume, kCuboidVolume},
    {Formula::CuboidLateralArea, kCuboidLateralArea},
    {Formula::CuboidTotalArea, kCuboidTotalArea},
    {Formula::CubeVolume, kCubeVolume},
    {Formula::CubeLateralArea, kCubeLateralArea},
    {Formula::CubeTotalArea, kCubeTotalArea},
    {Formula::CylinderVolume, kCylinderVolume},
    {Formula::CylinderLateralArea, kCylinderLateralArea},
    {Formula::CylinderTotalArea, kCylinderTotalArea},
    {Formula::SquareArea, kSquareArea},
    {Formula::SquarePerimeter, kSquarePerimeter},
    {Formula::RectangleArea, kRectangleArea},
    {Formula::RectanglePerimeter, kRectanglePerimeter},
    {Formula::CircleArea, kCircleArea},
    {Formula::CirclePerimeter, kCirclePerimeter},
};

// Operands and operators alternate, parentheses pair up, a power follows an operand, and only
// the three boxes are read: what the evaluator and the writers below take for granted.
constexpr bool wellFormed(std::span<const Term> terms)
{
    int depth = 0;
    bool operandDue = true;
    for (const Term& term : terms) {
        switch (term.kind) {
        case Input:
            if (!operandDue || term.value < 0 || term.value > 2)
                return false;
            operandDue = false;
            break;
        case Number:
            if (!operandDue || term.value < 0)
                return false;
            operandDue = false;
            break;
        case Open:
            if (!operandDue)
                return false;
            ++depth;
            break;
        case Close:
            if (operandDue || depth == 0)
                return false;
            --depth;
            break;
        case Power:
            if (operandDue || term.value < 0)
                return false;
            break;
        case Plus:
        case Times:
        case DividedBy:
            if (operandDue)
                return false;
            operandDue = true;
            break;
        }
    }
    return depth == 0 && !operandDue;
}

constexpr bool tableIsSound()
{
    for (int i = 0; i < kFormulaCount; ++i)
        if (static_cast<int>(kWritten[i].formula) != i || !wellFormed(kWritten[i].terms))
            return false;
    return true;
}
static_assert(tableIsSound(), "a written formula is out of place or malformed");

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

} // namespace

std::span<const Term> terms(Formula formula) { return kWritten[static_cast<int>(formula)].terms; }

double evaluateAsWritten(Formula formula, std::span<const float> inputs)
{
    std::array<double, 3> operands{};
    for (std::size_t i = 0; i < operands.size() && i < inputs.size(); ++i)
        operands[i] = inputs[i];
    return Walk<double>(terms(formula), operands).sum();
}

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
    std::u16string text = calculationText(measurement, kSigns);
    for (const std::u16string& step : bookSteps(measurement, answer(measurement, rounding))) {
        if (step.empty())
            continue;
        text += u' ';
        text += step;
    }
    return text;
}

std::u16string spokenText(const Measurement& measurement, Rounding rounding)
{
    std::u16string text = calculationText(measurement, kWords);
    text += kWords.equals;
    text += spokenNumber(measurement.result, measurement.digits);
    const Answer book = answer(measurement, rounding);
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

Solution solution(const Measurement& measurement, std::u16string_view name,
    std::span<const std::u16string_view> inputNames, Rounding rounding)
{
    const Answer book = answer(measurement, rounding);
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

} // namespace measure
