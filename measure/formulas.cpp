// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fifteen formulas, each written in the order the student's textbook states it: the
// operations run left to right exactly as written, so every result is reproducible by hand.
// π is 22 / 7 at each use, and squares and cubes go through power.
#include "measure.h"

#include <array>
#include <limits>

namespace measure {

// Starts from 1 and multiplies base in exponent times, rounding after each step, so the cube of 3
// goes 3, 9, 27. An exponent of 0 or below skips the loop and gives 1.
double power(double base, int exponent)
{
    double value = 1.0;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

// The count has to match how many elements of in the same formula reads in evaluate, which does
// not check it.
int inputCount(Formula formula)
{
    switch (formula) {
    case Formula::CuboidVolume:
    case Formula::CuboidLateralArea:
    case Formula::CuboidTotalArea:
        return 3;
    case Formula::CylinderVolume:
    case Formula::CylinderLateralArea:
    case Formula::CylinderTotalArea:
    case Formula::RectangleArea:
    case Formula::RectanglePerimeter:
        return 2;
    case Formula::CubeVolume:
    case Formula::CubeLateralArea:
    case Formula::CubeTotalArea:
    case Formula::SquareArea:
    case Formula::SquarePerimeter:
    case Formula::CircleArea:
    case Formula::CirclePerimeter:
        return 1;
    }
    // Reached only by a value that is none of the enumerators. With no default label above, a
    // compiler can warn when a new formula is left out of the switch.
    return 0;
}

Quantity quantity(Formula formula)
{
    switch (formula) {
    case Formula::CuboidVolume:
    case Formula::CubeVolume:
    case Formula::CylinderVolume:
        return Quantity::Volume;
    case Formula::CuboidLateralArea:
    case Formula::CubeLateralArea:
    case Formula::CylinderLateralArea:
        return Quantity::LateralArea;
    case Formula::CuboidTotalArea:
    case Formula::CubeTotalArea:
    case Formula::CylinderTotalArea:
        return Quantity::TotalArea;
    case Formula::SquareArea:
    case Formula::RectangleArea:
    case Formula::CircleArea:
        return Quantity::Area;
    case Formula::SquarePerimeter:
    case Formula::RectanglePerimeter:
    case Formula::CirclePerimeter:
        return Quantity::Perimeter;
    }
    return Quantity::Area;
}

// The exponent the length unit takes in the result: 3 for a volume, 2 for the three kinds of area,
// 1 for a perimeter.
int unitPower(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Volume:
        return 3;
    case Quantity::Perimeter:
        return 1;
    case Quantity::LateralArea:
    case Quantity::TotalArea:
    case Quantity::Area:
        break;
    }
    return 2;
}

// Inputs are taken by position: length, width, height for a cuboid, radius then height for a
// cylinder.
double evaluate(Formula formula, std::span<const float> inputs)
{
    // Inputs that are not given stay 0 and those past the third are ignored. Widening a float to
    // double is exact, so rounding can start only in the arithmetic below.
    std::array<double, 3> in{};
    for (std::size_t i = 0; i < in.size() && i < inputs.size(); ++i)
        in[i] = inputs[i];

    switch (formula) {
    case Formula::CuboidVolume: {
        const double length = in[0], width = in[1], height = in[2];
        return width * length * height;
    }
    case Formula::CuboidLateralArea: {
        const double length = in[0], width = in[1], height = in[2];
        return (width + length) * 2.0 * height;
    }
    case Formula::CuboidTotalArea: {
        // The lateral area comes first, then the two bases: length 3, width 2 and height 4 give 5
        // × 2 × 4 + 2 × 3 × 2 = 52.
        const double length = in[0], width = in[1], height = in[2];
        return (width + length) * 2.0 * height + width * length * 2.0;
    }
    case Formula::CubeVolume:
        return power(in[0], 3);
    case Formula::CubeLateralArea:
        return power(in[0], 2) * 4.0;
    case Formula::CubeTotalArea:
        return power(in[0], 2) * 6.0;
    case Formula::CylinderVolume: {
        const double radius = in[0], height = in[1];
        // Division and multiplication group from the left, so 22 / 7 is rounded to a double before
        // the radius multiplies it. Regrouping the factors could change the last bits of the
        // result.
        return 22.0 / 7.0 * radius * radius * height;
    }
    case Formula::CylinderLateralArea: {
        const double radius = in[0], height = in[1];
        return 22.0 / 7.0 * 2.0 * radius * height;
    }
    case Formula::CylinderTotalArea: {
        const double radius = in[0], height = in[1];
        // Radius 7 and height 10 give 440 for the side and 308 for the two bases, 748 in all, up
        // to rounding.
        return 22.0 / 7.0 * 2.0 * radius * height + 22.0 / 7.0 * 2.0 * radius * radius;
    }
    case Formula::SquareArea:
        return power(in[0], 2);
    case Formula::SquarePerimeter:
        return in[0] * 4.0;
    case Formula::RectangleArea: {
        const double length = in[0], width = in[1];
        return width * length;
    }
    case Formula::RectanglePerimeter: {
        const double length = in[0], width = in[1];
        return (width + length) * 2.0;
    }
    case Formula::CircleArea:
        return 22.0 / 7.0 * in[0] * in[0];
    case Formula::CirclePerimeter:
        return 22.0 / 7.0 * 2.0 * in[0];
    }
    // NaN compares unequal even to itself, so a caller has to detect it with std::isnan, not with
    // ==.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace measure
