// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// تمرين on its own: the seeded numbers, the exercise's sentence, the student's answer as read, and
// the verdict with the mistake it names. Expected values are worked by hand.
#include "exercise.h"

#include <QString>
#include <QTest>
#include <array>
#include <cstdint>
#include <set>

using measure::Digits;
using measure::Exercise;
using measure::Formula;
using measure::Mistake;
using measure::Rounding;
using measure::StudentAnswer;
using measure::Unit;

namespace {

std::u16string_view viewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString fromU16(const std::u16string& text) { return QString::fromStdU16String(text); }

using Halves = std::array<int, 3>;

Exercise set(Formula formula, Halves halves, Rounding rounding = Rounding::Hundredth,
    Unit unit = Unit::Centimetre, Digits digits = Digits::ArabicIndic)
{
    return {formula, halves, rounding, unit, digits};
}

// The places a value's exact text takes after its point, from measure's own book answer.
qsizetype placesOf(const std::u16string& exact)
{
    const QString text = fromU16(exact);
    const qsizetype point = text.indexOf(u'\u066B');
    return point < 0 ? 0 : text.size() - point - 1;
}

} // namespace

Q_DECLARE_METATYPE(Exercise)

class TestExercise : public QObject {
    Q_OBJECT

private slots:
    void theSeededNumbersAreSplitMix();
    void aSeedSetsTheSameExerciseAndOthersOthers();
    void exercisesAreChosenAsBooksChooseThem_data();
    void exercisesAreChosenAsBooksChooseThem();
    void anExerciseReadsAsABookSetsIt_data();
    void anExerciseReadsAsABookSetsIt();
    void anAnswerIsReadAsAStudentWritesIt_data();
    void anAnswerIsReadAsAStudentWritesIt();
    void anAnswerIsCheckedAndItsMistakeNamed_data();
    void anAnswerIsCheckedAndItsMistakeNamed();
    void aVerdictSaysWhatToLookAt_data();
    void aVerdictSaysWhatToLookAt();
};

// The reference outputs of splitmix64 for the seed 1234567, as its authors publish them: if these
// hold, every platform draws the same numbers.
void TestExercise::theSeededNumbersAreSplitMix()
{
    measure::SplitMix draw(1234567);
    for (const std::uint64_t expected : {6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
             4593380528125082431u, 16408922859458223821u})
        QCOMPARE(draw.next(), expected);
}

void TestExercise::aSeedSetsTheSameExerciseAndOthersOthers()
{
    std::set<Halves> different;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        const Exercise first = measure::exercise(
            Formula::CuboidVolume, seed, Rounding::Hundredth, Unit::Centimetre, Digits::ArabicIndic);
        // The digits and the unit only write it: the numbers are the seed's.
        const Exercise again = measure::exercise(
            Formula::CuboidVolume, seed, Rounding::Hundredth, Unit::Metre, Digits::Western);
        QCOMPARE(again.halves, first.halves);
        different.insert(first.halves);
    }
    QVERIFY2(different.size() >= 35, "forty seeds set mostly different cuboids");
}

void TestExercise::exercisesAreChosenAsBooksChooseThem_data()
{
    QTest::addColumn<Rounding>("rounding");
    QTest::newRow("to the whole number") << Rounding::Whole;
    QTest::newRow("to the tenth") << Rounding::Tenth;
    QTest::newRow("to the hundredth") << Rounding::Hundredth;
    QTest::newRow("to the thousandth") << Rounding::Thousandth;
}

// Over many seeds of every formula: lengths whole or halves from 1 to 30, a length longer than
// its width but at most four times, radii often multiples of 7 or 3.5, about a third of the answers not
// whole, and none that takes more places to write exactly than the rounding chosen.
void TestExercise::exercisesAreChosenAsBooksChooseThem()
{
    QFETCH(Rounding, rounding);
    constexpr int kSeeds = 200;
    int notWhole = 0, total = 0, bookRadii = 0, radii = 0;
    for (int f = 0; f < measure::kFormulaCount; ++f) {
        const auto formula = static_cast<Formula>(f);
        const bool withLengthAndWidth = formula == Formula::CuboidVolume
            || formula == Formula::CuboidLateralArea || formula == Formula::CuboidTotalArea
            || formula == Formula::RectangleArea || formula == Formula::RectanglePerimeter;
        const bool withRadius = (f >= static_cast<int>(Formula::CylinderVolume)
                                    && f <= static_cast<int>(Formula::CylinderTotalArea))
            || formula == Formula::CircleArea || formula == Formula::CirclePerimeter;
        for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
            const Exercise exercise
                = measure::exercise(formula, seed * 7919u, rounding, Unit::Centimetre, Digits::ArabicIndic);
            for (int box = 0; box < 3; ++box) {
                const int halves = exercise.halves[static_cast<std::size_t>(box)];
                if (box < measure::inputCount(formula))
                    QVERIFY2(halves >= 2 && halves <= 60, qPrintable(QString::number(halves)));
                else
                    QCOMPARE(halves, 0);
            }
            if (withLengthAndWidth)
                QVERIFY(
                    exercise.halves[0] > exercise.halves[1] && exercise.halves[0] <= 4 * exercise.halves[1]);
            if (withRadius) {
                ++radii;
                bookRadii += exercise.halves[0] % 7 == 0;
            }
            const measure::Answer book = measure::answer(measure::measurementOf(exercise), rounding);
            QVERIFY(!book.exact.empty());
            if (book.numerator.empty())
                QVERIFY2(placesOf(book.exact) <= static_cast<int>(rounding), qPrintable(fromU16(book.exact)));
            // To the whole number, only 22/7 can leave an answer that is not whole.
            if (withRadius || rounding != Rounding::Whole) {
                notWhole += measure::asksRounding(exercise);
                ++total;
            }
        }
    }
    QVERIFY2(bookRadii * 3 > radii, qPrintable(QString("%1 of %2 radii").arg(bookRadii).arg(radii)));
    QVERIFY2(notWhole * 5 > total && notWhole * 5 < total * 2,
        qPrintable(QString("%1 of %2 not whole").arg(notWhole).arg(total)));
}

void TestExercise::anExerciseReadsAsABookSetsIt_data()
{
    QTest::addColumn<Exercise>("exercise");
    QTest::addColumn<QString>("text");

    QTest::newRow("a cylinder's volume, whole: 22/7 × 14 × 14 × 10 = 6160, no rounding")
        << set(Formula::CylinderVolume, {28, 20})
        << u"أسطوانة طول نصف قطر قاعدتها ١٤ سم وارتفاعها ١٠ سم. باعتبار ط = ٢٢/٧، أوجد حجمها."_qs;
    QTest::newRow("a circle's area, 13750/7: the rounding chosen, in western digits")
        << set(Formula::CircleArea, {50}, Rounding::Hundredth, Unit::Centimetre, Digits::Western)
        << u"دائرة طول نصف قطرها 25 سم. باعتبار ط = 22/7، أوجد مساحتها، وقرّب الناتج لأقرب جزء من مائة."_qs;
    QTest::newRow("a cuboid's lengths in the order of the boxes, in the unit chosen")
        << set(Formula::CuboidLateralArea, {24, 10, 8}, Rounding::Whole, Unit::Metre)
        << u"متوازي مستطيلات طوله ١٢ م وعرضه ٥ م وارتفاعه ٤ م. أوجد مساحته الجانبية."_qs;
    QTest::newRow("a half in the arabic decimal separator; 6.25 is not whole") << set(Formula::SquareArea,
        {5}, Rounding::Thousandth) << u"مربع طول ضلعه ٢٫٥ سم. أوجد مساحته، وقرّب الناتج لأقرب جزء من ألف."_qs;
    QTest::newRow("a cube's edge, to the tenth: 1.5² × 6 = 13.5")
        << set(Formula::CubeTotalArea, {3}, Rounding::Tenth, Unit::Millimetre)
        << u"مكعب طول حرفه ١٫٥ مم. أوجد مساحته الكلية، وقرّب الناتج لأقرب جزء من عشرة."_qs;
    QTest::newRow("a rectangle's perimeter in kilometres, extended digits") << set(
        Formula::RectanglePerimeter, {14, 6}, Rounding::Whole, Unit::Kilometre,
        Digits::ExtendedArabicIndic) << u"مستطيل طوله ۷ كم وعرضه ۳ كم. أوجد محيطه."_qs;
}

void TestExercise::anExerciseReadsAsABookSetsIt()
{
    QFETCH(Exercise, exercise);
    QFETCH(QString, text);
    QCOMPARE(fromU16(measure::exerciseText(exercise)), text);
}

void TestExercise::anAnswerIsReadAsAStudentWritesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<StudentAnswer::Form>("form");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("unit"); // -1 for none, else a measure::Unit
    QTest::addColumn<int>("power");

    const auto decimal = StudentAnswer::Form::Decimal;
    const auto fraction = StudentAnswer::Form::Fraction;
    const auto unreadable = StudentAnswer::Form::Unreadable;
    const auto empty = StudentAnswer::Form::Empty;
    const int none = -1, mm = 0, cm = 1, m = 2, km = 3;

    QTest::newRow("a whole number") << u"٣٠٨"_qs << decimal << 308ll << 1ll << 0 << none << 1;
    QTest::newRow("a decimal with a comma") << u"0,79"_qs << decimal << 79ll << 100ll << 2 << none << 1;
    QTest::newRow("a decimal's places as written")
        << u"٠٫٧٩٠"_qs << decimal << 79ll << 100ll << 3 << none << 1;
    QTest::newRow("extended digits") << u"۱۲٫۵"_qs << decimal << 25ll << 2ll << 1 << none << 1;
    QTest::newRow("the arabic thousands separator")
        << u"١٬٩٦٤٫٢٩"_qs << decimal << 196429ll << 100ll << 2 << none << 1;
    QTest::newRow("marks and blanks around it")
        << u" \u200F308\u200E\u00A0"_qs << decimal << 308ll << 1ll << 0 << none << 1;
    QTest::newRow("a point at the end, as a box takes it")
        << u"308."_qs << decimal << 308ll << 1ll << 0 << none << 1;
    QTest::newRow("a negative number") << u"−5"_qs << decimal << -5ll << 1ll << 0 << none << 1;
    QTest::newRow("a fraction") << u"١١/١٤"_qs << fraction << 11ll << 14ll << 0 << none << 1;
    QTest::newRow("a fraction in lowest terms")
        << u"22 / 28"_qs << fraction << 11ll << 14ll << 0 << none << 1;
    QTest::newRow("a fraction slash") << u"11\u204414"_qs << fraction << 11ll << 14ll << 0 << none << 1;
    QTest::newRow("a mixed number: 1 4/7 is 11/7")
        << u"١ ٤/٧"_qs << fraction << 11ll << 7ll << 0 << none << 1;
    QTest::newRow("a raised unit") << u"308 سم³"_qs << decimal << 308ll << 1ll << 0 << cm << 3;
    QTest::newRow("a unit with a digit for its power, no blank")
        << u"308سم3"_qs << decimal << 308ll << 1ll << 0 << cm << 3;
    QTest::newRow("a unit with an arabic digit for its power")
        << u"308 سم ٢"_qs << decimal << 308ll << 1ll << 0 << cm << 2;
    QTest::newRow("a unit in words") << u"٣٠٨ سم مكعب"_qs << decimal << 308ll << 1ll << 0 << cm << 3;
    QTest::newRow("a unit's whole name") << u"12 سنتيمتر مربع"_qs << decimal << 12ll << 1ll << 0 << cm << 2;
    QTest::newRow("metres, not millimetres") << u"12 م²"_qs << decimal << 12ll << 1ll << 0 << m << 2;
    QTest::newRow("millimetres") << u"12 مم"_qs << decimal << 12ll << 1ll << 0 << mm << 1;
    QTest::newRow("a caret") << u"12 كم^2"_qs << decimal << 12ll << 1ll << 0 << km << 2;
    QTest::newRow("latin units") << u"12 cm3"_qs << decimal << 12ll << 1ll << 0 << cm << 3;
    QTest::newRow("a fraction with a unit") << u"11/14 سم²"_qs << fraction << 11ll << 14ll << 0 << cm << 2;
    QTest::newRow("latin units in capitals") << u"12 CM3"_qs << decimal << 12ll << 1ll << 0 << cm << 3;
    QTest::newRow("a full stop at the end, as a sentence ends")
        << u"٧٥٤٫٢٩ سم²."_qs << decimal << 75429ll << 100ll << 2 << cm << 2;
    QTest::newRow("a fraction's full stop") << u"١١/١٤ ."_qs << fraction << 11ll << 14ll << 0 << none << 1;
    QTest::newRow("nothing") << u""_qs << empty << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("only blanks and marks") << u" \u200F "_qs << empty << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("a unit alone") << u"سم³"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("an unknown unit") << u"12 قدم"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("a unit twice") << u"12 سم سم"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("two full stops") << u"11/14.."_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("a full stop and a number after it")
        << u"1.2.3"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("over zero") << u"1/0"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("two numbers") << u"1 2"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("a decimal over a number") << u"12.5/3"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("an exponent is no student's answer")
        << u"1e5"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
    QTest::newRow("fifteen digits") << u"123456789012.345"_qs << decimal << 24691357802469ll << 200ll << 3
                                    << none << 1;
    QTest::newRow("sixteen digits are too many")
        << u"1234567890123.456"_qs << unreadable << 0ll << 1ll << 0 << none << 1;
}

void TestExercise::anAnswerIsReadAsAStudentWritesIt()
{
    QFETCH(QString, text);
    QFETCH(StudentAnswer::Form, form);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(int, places);
    QFETCH(int, unit);
    QFETCH(int, power);

    const StudentAnswer answer = measure::readAnswer(viewOf(text));
    QCOMPARE(answer.form, form);
    if (form != StudentAnswer::Form::Decimal && form != StudentAnswer::Form::Fraction)
        return;
    QCOMPARE(answer.value.numerator, numerator);
    QCOMPARE(answer.value.denominator, denominator);
    QCOMPARE(answer.places, places);
    QCOMPARE(answer.hasUnit, unit >= 0);
    if (unit >= 0) {
        QCOMPARE(static_cast<int>(answer.unit), unit);
        QCOMPARE(answer.unitPower, power);
    }
}

void TestExercise::anAnswerIsCheckedAndItsMistakeNamed_data()
{
    QTest::addColumn<Exercise>("exercise");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Mistake>("mistake");
    QTest::addColumn<bool>("unitMissing");

    // 22/7 × 14 × 14 × 10 = 6160.
    const Exercise volume = set(Formula::CylinderVolume, {28, 20});
    QTest::newRow("volume: right, without a unit") << volume << u"٦١٦٠"_qs << Mistake::None << true;
    QTest::newRow("volume: right, in cm³") << volume << u"6160 سم³"_qs << Mistake::None << false;
    QTest::newRow("volume: right, as a decimal with a zero")
        << volume << u"6160.0 سم3"_qs << Mistake::None << false;
    QTest::newRow("volume: right, in words") << volume << u"6160 سم مكعب"_qs << Mistake::None << false;
    // 3.14 × 196 × 10 = 6154.4.
    QTest::newRow("volume: π as 3.14") << volume << u"6154.4"_qs << Mistake::Pi << false;
    // π × 1960 = 6157.5216...
    QTest::newRow("volume: π as the key, to the hundredth")
        << volume << u"6157.52"_qs << Mistake::Pi << false;
    QTest::newRow("volume: π as the key, to four places")
        << volume << u"6157.5216"_qs << Mistake::Pi << false;
    // 22/7 × 14 × 10 = 440; 22/7 × 14 × 2 × 10 = 880.
    QTest::newRow("volume: the radius once") << volume << u"440"_qs << Mistake::RadiusNotSquared << false;
    QTest::newRow("volume: the radius doubled") << volume << u"880"_qs << Mistake::RadiusNotSquared << false;
    // 22/7 × 28 × 28 × 10 = 24640.
    QTest::newRow("volume: the diameter") << volume << u"24640"_qs << Mistake::DiameterForRadius << false;
    QTest::newRow("volume: cm², the wrong power") << volume << u"6160 سم²"_qs << Mistake::WrongUnit << false;
    QTest::newRow("volume: m³, the wrong length") << volume << u"6160 م³"_qs << Mistake::WrongUnit << false;
    QTest::newRow("volume: a number the mistake before the unit")
        << volume << u"6154.4 سم²"_qs << Mistake::Pi << false;
    QTest::newRow("volume: otherwise wrong") << volume << u"6161"_qs << Mistake::Other << false;

    // 22/7 × 0.5 × 0.5 = 22/28 = 11/14 = 0.785714...
    const Exercise quarter = set(Formula::CircleArea, {1});
    QTest::newRow("11/14: 22/28 is 11/14") << quarter << u"22/28"_qs << Mistake::None << true;
    QTest::newRow("11/14: the fraction in lowest terms, with its unit")
        << quarter << u"١١/١٤ سم²"_qs << Mistake::None << false;
    QTest::newRow("11/14: rounded as asked") << quarter << u"0.79"_qs << Mistake::None << true;
    QTest::newRow("11/14: 0.7857 is not") << quarter << u"0.7857"_qs << Mistake::OtherRounding << false;
    // 3.14 × 0.25 = 0.785.
    QTest::newRow("11/14: π as 3.14") << quarter << u"0.785"_qs << Mistake::Pi << false;
    QTest::newRow("11/14: cut short, not rounded") << quarter << u"0.78"_qs << Mistake::Other << false;

    // 22/7 × 25 × 25 = 13750/7 = 1964.2857...
    const Exercise rounded = set(Formula::CircleArea, {50}, Rounding::Hundredth, Unit::Millimetre);
    QTest::newRow("13750/7: a mixed number") << rounded << u"1964 2/7"_qs << Mistake::None << true;
    QTest::newRow("13750/7: rounded, with its unit")
        << rounded << u"١٩٦٤٫٢٩ مم²"_qs << Mistake::None << false;
    QTest::newRow("13750/7: the right number in another unit")
        << rounded << u"1964.29 سم²"_qs << Mistake::WrongUnit << false;
    QTest::newRow("13750/7: no rounding at all")
        << rounded << u"1964.2857143"_qs << Mistake::OtherRounding << false;
    QTest::newRow("13750/7: to the tenth") << rounded << u"1964.3"_qs << Mistake::OtherRounding << false;
    QTest::newRow("13750/7: to the whole number") << rounded << u"1964"_qs << Mistake::OtherRounding << false;
    // 3.14 × 625 = 1962.5; π × 625 = 1963.4954...
    QTest::newRow("13750/7: π as 3.14") << rounded << u"1962.5"_qs << Mistake::Pi << false;
    QTest::newRow("13750/7: π as the key") << rounded << u"1963.50"_qs << Mistake::Pi << false;
    // 22/7 × 2 × 25 = 1100/7 = 157.142857...
    QTest::newRow("13750/7: the perimeter, which doubles the radius in its place")
        << rounded << u"157.14"_qs << Mistake::RadiusNotSquared << false;

    // Lateral 22/7 × 2 × 7 × 10 = 440; total 440 + 22/7 × 2 × 7 × 7 = 748.
    const Exercise lateral = set(Formula::CylinderLateralArea, {14, 20});
    const Exercise total = set(Formula::CylinderTotalArea, {14, 20});
    // 22/7 × 2 × 5 × 24 = 5280/7 = 754.2857...; 3.14 × 240 = 753.6, which also rounds to 754.
    const Exercise fraction = set(Formula::CylinderLateralArea, {10, 48});
    QTest::newRow("5280/7: to the whole number, not taken for π as 3.14")
        << fraction << u"754"_qs << Mistake::OtherRounding << false;
    QTest::newRow("5280/7: π as 3.14, to the hundredth") << fraction << u"753.60"_qs << Mistake::Pi << false;
    QTest::newRow("13750/7: the rounding written with a zero more")
        << set(Formula::CircleArea, {50}) << u"1964.290"_qs << Mistake::None << true;
    QTest::newRow("lateral: the total instead") << lateral << u"748"_qs << Mistake::OtherArea << false;
    QTest::newRow("lateral: the total with the right unit")
        << lateral << u"748 سم²"_qs << Mistake::OtherArea << false;
    QTest::newRow("lateral: the diameter") << lateral << u"880"_qs << Mistake::DiameterForRadius << false;
    QTest::newRow("total: the lateral instead") << total << u"440"_qs << Mistake::OtherArea << false;
    // 440 + 22/7 × 2 × 7 = 484; 440 + 22/7 × 2 × 7 × 2 = 528; 880 + 22/7 × 2 × 14 × 14 = 2112.
    QTest::newRow("total: the radius once") << total << u"484"_qs << Mistake::RadiusNotSquared << false;
    QTest::newRow("total: the radius doubled") << total << u"528"_qs << Mistake::RadiusNotSquared << false;
    QTest::newRow("total: the diameter") << total << u"2112"_qs << Mistake::DiameterForRadius << false;
    // 3.14 × (140 + 98) = 747.32.
    QTest::newRow("total: π as 3.14") << total << u"747.32"_qs << Mistake::Pi << false;

    // Side 6: perimeter 24, area 36.
    const Exercise perimeter = set(Formula::SquarePerimeter, {12});
    QTest::newRow("square: the area for the perimeter")
        << perimeter << u"36"_qs << Mistake::OtherArea << false;
    QTest::newRow("square: the perimeter in cm") << perimeter << u"24 سم"_qs << Mistake::None << false;
    QTest::newRow("square: the perimeter in cm²") << perimeter << u"24 سم²"_qs << Mistake::WrongUnit << false;
    // 12 × 5 = 60, perimeter 34.
    const Exercise area = set(Formula::RectangleArea, {24, 10});
    QTest::newRow("rectangle: the perimeter for the area") << area << u"34"_qs << Mistake::OtherArea << false;
    QTest::newRow("rectangle: latin unit") << area << u"60 cm2"_qs << Mistake::None << false;

    // 2.5 × 3.5 = 8.75, to the whole number: 9; 8.75 exactly too.
    const Exercise whole = set(Formula::RectangleArea, {7, 5}, Rounding::Whole);
    QTest::newRow("8.75: rounded to the whole number") << whole << u"9"_qs << Mistake::None << true;
    QTest::newRow("8.75: exactly") << whole << u"8.75"_qs << Mistake::None << true;
    QTest::newRow("8.75: to the tenth") << whole << u"8.8"_qs << Mistake::OtherRounding << false;

    QTest::newRow("nothing written") << volume << u" "_qs << Mistake::NoAnswer << false;
    QTest::newRow("no number") << volume << u"ستة آلاف"_qs << Mistake::Unreadable << false;
}

void TestExercise::anAnswerIsCheckedAndItsMistakeNamed()
{
    QFETCH(Exercise, exercise);
    QFETCH(QString, answer);
    QFETCH(Mistake, mistake);
    QFETCH(bool, unitMissing);

    const measure::Verdict verdict = measure::check(exercise, measure::readAnswer(viewOf(answer)));
    QCOMPARE(verdict.mistake, mistake);
    QCOMPARE(verdict.unitMissing, unitMissing);
}

void TestExercise::aVerdictSaysWhatToLookAt_data()
{
    QTest::addColumn<Exercise>("exercise");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");

    const Exercise volume = set(Formula::CylinderVolume, {28, 20});
    QTest::newRow("right") << volume << u"6160 سم³"_qs << u"إجابة صحيحة"_qs;
    QTest::newRow("right, but without its unit")
        << volume << u"6160"_qs << u"إجابة صحيحة. لا تنسَ الوحدة: سم³."_qs;
    QTest::newRow("π, in the exercise's digits")
        << volume << u"6154.4"_qs << u"ليست صحيحة. استعمل ط = ٢٢/٧."_qs;
    QTest::newRow("π, in western digits")
        << set(Formula::CylinderVolume, {28, 20}, Rounding::Hundredth, Unit::Centimetre, Digits::Western)
        << u"6154.4"_qs << u"ليست صحيحة. استعمل ط = 22/7."_qs;
    QTest::newRow("the radius once") << volume << u"440"_qs
                                     << u"ليست صحيحة. نصف القطر في القانون مضروب في نفسه: ربّعه."_qs;
    QTest::newRow("the diameter") << volume << u"24640"_qs << u"ليست صحيحة. استعمل نصف القطر لا القطر."_qs;
    QTest::newRow("the other area") << set(Formula::CylinderLateralArea, {14, 20}) << u"748"_qs
                                    << u"ليست صحيحة. المطلوب المساحة الجانبية، وهذه المساحة الكلية."_qs;
    QTest::newRow("the area for the perimeter")
        << set(Formula::SquarePerimeter, {12}) << u"36"_qs << u"ليست صحيحة. المطلوب المحيط، وهذه المساحة."_qs;
    QTest::newRow("the rounding asked")
        << set(Formula::CircleArea, {1}) << u"0.7857"_qs << u"ليست صحيحة. قرّب الناتج لأقرب جزء من مائة."_qs;
    QTest::newRow("the unit") << volume << u"6160 سم²"_qs << u"ليست صحيحة. العدد صحيح، والوحدة سم³."_qs;
    QTest::newRow("otherwise, with the way offered")
        << volume << u"6161"_qs << u"ليست صحيحة. حاول مرة أخرى، أو اضغط «أرني الحل»."_qs;
    QTest::newRow("no number") << volume << u"ستة"_qs << u"ليست صحيحة. اكتب عددًا، مثل ١٢٫٥ أو ١١/١٤."_qs;
    QTest::newRow("nothing yet") << volume << u""_qs << u"اكتب إجابتك أولًا."_qs;
}

void TestExercise::aVerdictSaysWhatToLookAt()
{
    QFETCH(Exercise, exercise);
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    const measure::Verdict found = measure::check(exercise, measure::readAnswer(viewOf(answer)));
    QCOMPARE(fromU16(measure::verdictText(exercise, found)), verdict);
}

QTEST_APPLESS_MAIN(TestExercise)

#include "test_exercise.moc"
