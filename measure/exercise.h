// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// تمرين: an exercise like the measurement on the screen, set from a seed as a school book words
// one, the student's answer read as it is written on paper, and checked in exact fractions
// against the book's answer and against the mistakes students make most.
#pragma once

#include "measure.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace measure {

// The units of length the page offers; an exercise always names one.
enum class Unit : unsigned char { Millimetre, Centimetre, Metre, Kilometre };

// The unit of a quantity as a book writes it: "سم", "سم²", "سم³" for the powers 1 to 3.
std::u16string unitText(Unit unit, int power);

// The same numbers everywhere: splitmix64 (Steele, Lea and Flood), whose every step is written
// out here in 64-bit integer arithmetic, so that a seed gives the same exercise in every browser
// and natively, which a standard library's distributions do not promise.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next();
    // A whole number from 0 to count - 1, for a count above 0; without the bias of a plain
    // remainder, which would favour the small ones.
    int below(int count);

private:
    std::uint64_t m_state;
};

struct Exercise {
    Formula formula = Formula::SquareArea;
    // Each length in halves of the unit, T1's first: 29 is 14.5; 0 past the formula's boxes.
    std::array<int, 3> halves{};
    Rounding rounding = Rounding::Hundredth; // asked for only where the exact answer is not whole
    Unit unit = Unit::Centimetre;
    Digits digits = Digits::ArabicIndic;
    friend bool operator==(const Exercise&, const Exercise&) = default;
};

// The exercise a seed sets on a formula, with the student's rounding, unit and digits. Lengths
// are whole or halves from 1 to 30, a radius often a multiple of 7 or 3.5; about a third of the
// answers are not whole; none needs more places than the rounding chosen to be written exactly.
Exercise exercise(Formula formula, std::uint32_t seed, Rounding rounding, Unit unit, Digits digits);

// The exercise as a measurement of its lengths, for the worked solution and the book's answer.
Measurement measurementOf(const Exercise& exercise);

// Whether the exercise asks for a rounding: its exact answer is not a whole number.
bool asksRounding(const Exercise& exercise);

// A length as the exercise writes it, in its digits: "١٤", "٣٫٥".
std::u16string lengthText(const Exercise& exercise, int box);

// The exercise as a book sets it, in its digits, the lengths in the order of the screen's boxes:
// "أسطوانة طول نصف قطر قاعدتها ١٤ سم وارتفاعها ١٠ سم. باعتبار ط = ٢٢/٧، أوجد حجمها."
std::u16string exerciseText(const Exercise& exercise);

// A student's answer as written: a whole number or a decimal, a fraction or a mixed number, then
// perhaps a unit ("سم³", "سم3", "سم مكعب"). Blanks, direction marks and the Arabic thousands
// separator are forgiven as a box forgives them, and any digits a box takes are taken.
struct StudentAnswer {
    enum class Form : unsigned char { Empty, Unreadable, Decimal, Fraction };
    Form form = Form::Empty;
    Exact value; // for a decimal or a fraction, in lowest terms
    int places = 0; // a decimal's places as written: "0.790" has 3
    bool hasUnit = false;
    Unit unit = Unit::Centimetre;
    int unitPower = 1;
};

StudentAnswer readAnswer(std::u16string_view text);

// What an answer is found to be, the mistakes in the order they are looked for.
enum class Mistake : unsigned char {
    None, // right
    Pi, // π taken as 3.14 or as a calculator's key
    RadiusNotSquared, // the radius once where it is squared, or doubled in its place
    DiameterForRadius,
    OtherArea, // the total for the lateral area, the lateral for the total, area for perimeter
    OtherRounding, // a rounding to another place, or none where one was asked
    WrongUnit, // the right number in a unit of the wrong power or length
    Other,
    Unreadable, // no number as a student writes one
    NoAnswer, // nothing written
};

struct Verdict {
    Mistake mistake = Mistake::NoAnswer;
    bool unitMissing = false; // right, but written without its unit
};

Verdict check(const Exercise& exercise, const StudentAnswer& answer);

// The verdict as the page says it, in the exercise's digits: "إجابة صحيحة", or a sentence that
// begins "ليست صحيحة" and says what to look at.
std::u16string verdictText(const Exercise& exercise, const Verdict& verdict);

} // namespace measure
