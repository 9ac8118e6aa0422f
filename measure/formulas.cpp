// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fifteen formulas, each stated once, in terms written in the order the student's textbook
// states it: the button's formula, the worked calculation and the machine's value all come from
// these terms. The operations run as written, so every result is reproducible by hand; π is
// 22 / 7 at each use, and squares and cubes go through power.
#include "measure.h"
#include "walk.h"

#include <array>

namespace measure {
namespace {

using enum TermKind;

constexpr Term input(std::uint8_t box) { return {Input, box}; }
constexpr Term number(std::uint8_t value) { return {Number, value}; }
constexpr Term power(std::uint8_t exponent) { return {Power, exponent}; }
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

// A formula: what it measures and its terms. How many boxes it reads follows from the terms.
struct Stated {
    Formula formula;
    Quantity quantity;
    std::span<const Term> terms;
};

using enum Quantity;

constexpr Stated kFormulas[kFormulaCount] = {
    {Formula::CuboidVolume, Volume, kCuboidVolume},
    {Formula::CuboidLateralArea, LateralArea, kCuboidLateralArea},
    {Formula::CuboidTotalArea, TotalArea, kCuboidTotalArea},
    {Formula::CubeVolume, Volume, kCubeVolume},
    {Formula::CubeLateralArea, LateralArea, kCubeLateralArea},
    {Formula::CubeTotalArea, TotalArea, kCubeTotalArea},
    {Formula::CylinderVolume, Volume, kCylinderVolume},
    {Formula::CylinderLateralArea, LateralArea, kCylinderLateralArea},
    {Formula::CylinderTotalArea, TotalArea, kCylinderTotalArea},
    {Formula::SquareArea, Area, kSquareArea},
    {Formula::SquarePerimeter, Perimeter, kSquarePerimeter},
    {Formula::RectangleArea, Area, kRectangleArea},
    {Formula::RectanglePerimeter, Perimeter, kRectanglePerimeter},
    {Formula::CircleArea, Area, kCircleArea},
    {Formula::CirclePerimeter, Perimeter, kCirclePerimeter},
};

// By Quantity: a volume in cm³, an area in cm², a perimeter in cm.
constexpr int kUnitPowers[] = {3, 2, 2, 2, 1};
static_assert(std::size(kUnitPowers) == static_cast<std::size_t>(Quantity::Perimeter) + 1);

// Operands and operators alternate, parentheses pair up, a power follows an operand, and only
// the three boxes are read: what the walk and the writers take for granted.
constexpr bool wellFormed(std::span<const Term> terms)
{
    int depth = 0;
    bool operandDue = true;
    for (const Term& term : terms) {
        switch (term.kind) {
        case Input:
            if (!operandDue || term.value > 2)
                return false;
            operandDue = false;
            break;
        case Number:
            if (!operandDue)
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
            if (operandDue)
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
        if (static_cast<int>(kFormulas[i].formula) != i || !wellFormed(kFormulas[i].terms))
            return false;
    return true;
}
static_assert(tableIsSound(), "a formula is out of place or malformed");

// The boxes each formula reads: up to the last one its terms name. Counted as the program is
// compiled, so that a click looks its count up.
constexpr auto kInputCounts = [] {
    std::array<std::uint8_t, kFormulaCount> counts{};
    for (int i = 0; i < kFormulaCount; ++i)
        for (const Term& term : kFormulas[i].terms)
            if (term.kind == Input && term.value >= counts[i])
                counts[i] = static_cast<std::uint8_t>(term.value + 1);
    return counts;
}();

} // namespace

// Starts from 1 and multiplies base in exponent times, rounding after each step, so the cube of 3
// goes 3, 9, 27. An exponent of 0 or below skips the loop and gives 1.
double power(double base, int exponent)
{
    double value = 1.0;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

std::span<const Term> terms(Formula formula) { return kFormulas[static_cast<int>(formula)].terms; }

int inputCount(Formula formula) { return kInputCounts[static_cast<int>(formula)]; }

Quantity quantity(Formula formula) { return kFormulas[static_cast<int>(formula)].quantity; }

int unitPower(Quantity quantity) { return kUnitPowers[static_cast<int>(quantity)]; }

double evaluate(Formula formula, std::span<const float> inputs)
{
    std::array<double, 3> operands{};
    for (std::size_t i = 0; i < operands.size() && i < inputs.size(); ++i)
        operands[i] = inputs[i];
    return Walk<double>(terms(formula), operands).sum();
}

} // namespace measure
