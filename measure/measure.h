// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of the calculators: reading a typed number, a number's text, the
// fifteen formulas and the one procedure that every measurement button runs.
// Plain C++ on purpose: no toolkit type may appear here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace measure {

// Which digits a number was typed in, so a result can answer in the same ones.
enum class Digits : unsigned char { Western, ArabicIndic, ExtendedArabicIndic };

struct Reading {
    double value = 0.0; // +-infinity when the number is too large for a double
    Digits digits = Digits::Western; // the digit set of the number's first digit
    bool hasDigits = false; // false when the text does not begin with a number
};

// Reads the number at the start of the text; never fails (no number reads as 0) and never
// looks past the end of the view. What a box accepts is described in the README.
Reading readNumber(std::u16string_view text);

// The shortest text that reads back as the same single-precision value: plain from 0.00001 up
// to 16 integer digits, with an exponent ("1e-06", "3.4028235e+38") beyond. Arabic digits come
// with the Arabic decimal separator. Meant for finite values; calculate never passes others.
std::u16string numberText(float value, Digits digits = Digits::Western);

// Every number below is set for right-to-left text: its sign stands first, so that it is read
// first and shows on the number's right, as the sign of every number and the whole calculation
// read right to left; a number with an exponent keeps its digits and exponent in one piece, left
// to right, between a left-to-right isolate and its end (U+2066, U+2069), which a box reads past.

// numberText as a result box shows it: "-3.1428574e-06" with "3.1428574e-06" isolated, and a
// negative number after a right-to-left mark (U+200F), for a box that takes its direction from its
// text. It reads back as numberText does.
std::u16string boxText(float value, Digits digits = Digits::Western);

// A number as a solution writes it for a student: plainly where numberText is, otherwise its
// digits times a power of ten, "-٣٫١٤٢٨٥٧٤ × ١٠⁻⁶", all but the sign isolated, the exponent in
// raised Western digits, the only raised digits there are; a left-to-right mark (U+200E) before
// the sign of times keeps it in the isolate's direction.
std::u16string writtenNumber(float value, Digits digits = Digits::Western);

// The same as it is said, the sign and the power of ten in words:
// "سالب ٣٫١٤٢٨٥٧٤ ضرب عشرة أس سالب ستة".
std::u16string spokenNumber(float value, Digits digits = Digits::Western);

enum class Formula : unsigned char {
    CuboidVolume,
    CuboidLateralArea,
    CuboidTotalArea,
    CubeVolume,
    CubeLateralArea,
    CubeTotalArea,
    CylinderVolume,
    CylinderLateralArea,
    CylinderTotalArea,
    SquareArea,
    SquarePerimeter,
    RectangleArea,
    RectanglePerimeter,
    CircleArea,
    CirclePerimeter,
};

inline constexpr int kFormulaCount = 15;

// What a formula measures: a solid's volume, lateral or total surface area, a figure's area or
// perimeter. It decides what a drawing shades and the power of the unit a result is in.
enum class Quantity : unsigned char { Volume, LateralArea, TotalArea, Area, Perimeter };

Quantity quantity(Formula formula);

// The power of the unit of length that the quantity is counted in: 3 for a volume (cm³), 2 for
// an area (cm²), 1 for a perimeter (cm).
int unitPower(Quantity quantity);

// How many input boxes the formula's screen has (T1, T2, ... in that order): as many as its terms
// read.
int inputCount(Formula formula);

// The base raised to a whole exponent from 0 up (the formulas use 2 and 3), as products of the
// base with itself. For a single-precision base that is the exact power rounded once to double,
// the same on every platform, which a C library's pow does not promise.
double power(double base, int exponent);

// One term of a formula as it is written: an input box, a whole-number constant, an operator,
// a parenthesis, or a power of the operand just before it.
enum class TermKind : unsigned char { Input, Number, Plus, Times, DividedBy, Open, Close, Power };

// A byte for the value: the formulas' constants, exponents and boxes are small, and the table stands
// in the page's module.
struct Term {
    TermKind kind;
    std::uint8_t value = 0; // Input: the box, 0 for T1; Number: the constant; Power: the exponent
};

// The formula's terms in written order: the one source of what the student reads on a button
// and of the worked calculation on a result.
std::span<const Term> terms(Formula formula);

// The formula on stored single-precision inputs, in double precision, by walking its terms:
// parentheses first, a power on its operand, products and quotients before sums, each left to
// right. The texts walk the same terms, so they show what the program computes. Inputs past
// inputCount are not used; missing ones count as 0.
double evaluate(Formula formula, std::span<const float> inputs);

// "name = formula" in the words that name the inputs (inputNames[0] for T1, ...), constants and
// exponents in the given digits, Arabic-Indic unless told: "المساحة = طول أحد الأضلاع أس ٢".
std::u16string formulaText(Formula formula, std::u16string_view name,
    std::span<const std::u16string_view> inputNames, Digits digits = Digits::ArabicIndic);

// The digits a result of these readings is written in: theirs when every reading that holds a
// number uses the same set, Western when they differ; none when no reading holds a number.
std::optional<Digits> commonDigits(std::span<const Reading> readings);

// A calculator's boxes as a click reads them, each text once, T1 first: their readings (the first
// three texts), and the digits a result of them is written in, none while no box holds a number.
struct Boxes {
    std::array<Reading, 3> readings{};
    std::size_t count = 0;
    std::optional<Digits> digits;
};

Boxes readBoxes(std::span<const std::u16string_view> texts);

// One click's numbers: the inputs as stored, the result and the digits it is written in.
struct Measurement {
    Formula formula = Formula::SquareArea;
    std::array<float, 3> inputs{}; // single precision, as the formula used them
    float result = 0.0f;
    Digits digits = Digits::Western;
};

// The click of calculate (below) up to the result's value, keeping the numbers it used; empty
// exactly when calculate is.
std::optional<Measurement> take(Formula formula, std::span<const std::u16string_view> inputs);
// The same from boxes already read, the formula's boxes first.
std::optional<Measurement> take(Formula formula, const Boxes& boxes);

// The places a book's answer is rounded to: a whole number, a tenth, a hundredth, a thousandth.
enum class Rounding : unsigned char { Whole, Tenth, Hundredth, Thousandth };

// A value as a fraction in lowest terms, the sign on the numerator.
struct Exact {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1; // above 0
    friend bool operator==(const Exact&, const Exact&) = default;
};

// Numerators and denominators longer than this are of no use to a student.
inline constexpr std::int64_t kLargestExactTerm = 999'999'999'999'999;

// The calculation as the student sees it worked, in exact fractions: each input as its text is
// written (0.1 is 1/10), π as 22/7, the formula's terms in written order. None when a numerator
// or denominator would be longer than 15 digits: never a value rounded and taken for exact.
std::optional<Exact> exactValue(const Measurement& measurement);

// The answer as the book writes it, all in the result's digits and decimal separator.
struct Answer {
    // A whole number, a terminating decimal ("0.001"), or numerator/denominator ("11/14", a
    // negative one "-11/14"); empty when there is no exact value.
    std::u16string exact;
    // Of a fraction only, to set one over the other ("11" and "14"); empty for any other exact.
    // Both without a sign: a negative fraction's sign stands before the whole fraction, as exact
    // writes it.
    std::u16string numerator, denominator;
    // A fraction as it is read aloud, "11 على 14"; otherwise the same as exact.
    std::u16string exactSpoken;
    // The exact value rounded half away from zero, with exactly the places asked for ("1.50");
    // empty when there is no exact value.
    std::u16string rounded;
    bool exactDiffers = false; // exact is not the text of the result
    bool roundedDiffers = false; // rounded is not the same value as exact
};

Answer answer(const Measurement& measurement, Rounding rounding);

// The calculation with the numbers used and its result, all in the result's digits, each number
// as writtenNumber writes it, a negative one in parentheses so that its sign is not taken for an
// operator: "22 ÷ 7 × 7 × 7 × 2 = 308".
// The exact value follows where its text differs from the result's, and the rounded one where it
// is not the exact value: "22 ÷ 7 × 0.5 × 0.5 × 2 = 1.5714285 = 11/7 ≈ 1.57".
std::u16string workedText(const Measurement& measurement, Rounding rounding = Rounding::Hundredth);

// The same as a sentence for the ear, in the result's digits: the operators in words, a power as
// it is read, each number as spokenNumber says it, a fraction as it is read aloud.
// "22 قسمة 7 ضرب 7 ضرب 7 ضرب 2 يساوي 308", "... يساوي 1.5714285 يساوي 11 على 7 يساوي تقريبًا 1.57".
// What a screen reader announces: it speaks an announcement with no punctuation, where ÷ × = are lost.
std::u16string spokenText(const Measurement& measurement, Rounding rounding = Rounding::Hundredth);

// A result's solution as a teacher writes it on the board, a line each, all in the result's
// digits: the formula named by name and inputNames, the calculation with the numbers used, the
// result. "الحجم = 22 ÷ 7 × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع",
// "= 22 ÷ 7 × 0.5 × 0.5 × 2", "= 1.5714285"; then the book's answer as workedText ends with it,
// each line empty where workedText leaves it out: "= 11/7", "≈ 1.57".
struct Solution {
    std::u16string formula;
    std::u16string calculation;
    std::u16string result;
    std::u16string exact;
    std::u16string rounded;
    // The rounded line as it is read aloud, its sign in words: "تقريبًا 1.57"; empty with it.
    std::u16string roundedSpoken;
    // The result line as it is read aloud where its number has a power of ten, which a screen
    // reader would spell out sign by sign: "يساوي ٣٫١٤٢٨٥٧٤ ضرب عشرة أس سالب ستة"; else empty.
    std::u16string resultSpoken;
};

Solution solution(const Measurement& measurement, std::u16string_view name,
    std::span<const std::u16string_view> inputNames, Rounding rounding = Rounding::Hundredth);

// Everything that shows a click's result, from one measurement and one answer: the result as a
// result box shows it (boxText), the worked calculation (workedText), the same spoken (spokenText),
// the solution and the book's answer.
struct Worked {
    Measurement measurement;
    std::u16string result;
    std::u16string worked;
    std::u16string spoken;
    Solution solution;
    Answer book;
};

// One click as every view takes it: the formula's boxes, each read once (a box without a text
// reads as an empty one), and the click worked from them; no answer when a number is too large.
struct Click {
    Boxes boxes;
    std::optional<Worked> answer;
};

// The click worked once: the boxes read, the measurement taken and the book's answer found once
// each, every text written from them. The solution names the formula and its inputs by name and
// inputNames, as solution does.
Click work(Formula formula, std::span<const std::u16string_view> inputs, std::u16string_view name = {},
    std::span<const std::u16string_view> inputNames = {}, Rounding rounding = Rounding::Hundredth);

// The whole click: read every input text, round each to single precision, evaluate,
// round, and give the result's text. Empty when a number is too large to work with;
// the caller then leaves the result box as it was and warns. Only the first inputCount
// texts are read (a result box passed by mistake changes nothing); missing ones read as 0.
// The result is written in the inputs' own digits when every input that held a number used
// the same set, in Western digits otherwise.
std::optional<std::u16string> calculate(Formula formula, std::span<const std::u16string_view> inputs);

} // namespace measure
