// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The measurement arithmetic on its own: what a typed text reads as, how a result is written,
// and every formula through the whole click procedure. Expected values are worked by hand.
#include "measure.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using measure::Digits;
using measure::Formula;

namespace {

// The value expected from a text that is too large for a double. Its sign counts, because
// sameDouble compares bits: "1e309" has to give plus infinity and "-1e400" minus infinity.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Borrows the string's own UTF-16 buffer without copying it, so the QString has to outlive the
// view and stay unchanged while the view is in use. The size is passed along, so a null or empty
// string gives a view of length 0.
std::u16string_view viewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Views of every text, which live as long as the list.
std::vector<std::u16string_view> viewsOf(const QStringList& texts)
{
    std::vector<std::u16string_view> views;
    for (const QString& text : texts)
        views.push_back(viewOf(text));
    return views;
}

QString fromU16(const std::u16string& text) { return QString::fromStdU16String(text); }

// Exact equality that also tells 0 from -0; QCOMPARE on doubles is fuzzy.
bool sameDouble(double a, double b)
{
    // Compares all 64 bits: 0.0 has none set and -0.0 has the sign bit, so they differ here
    // although == calls them equal. Two NaNs match only with identical bits, which is why a caller
    // that may meet NaN has to test for it separately.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Gives a formula a readable name for row titles and failure messages. The enumerator's number is
// the index, so the names have to stand in the order of the Formula enumerators. A name too many
// does not compile, but a missing one would leave a null pointer at the end.
const char* formulaName(Formula formula)
{
    static const char* const names[measure::kFormulaCount] = {"cuboid volume", "cuboid lateral area",
        "cuboid total area", "cube volume", "cube lateral area", "cube total area", "cylinder volume",
        "cylinder lateral area", "cylinder total area", "square area", "square perimeter", "rectangle area",
        "rectangle perimeter", "circle area", "circle perimeter"};
    return names[static_cast<int>(formula)];
}

// Builds the list by casting 0 to kFormulaCount - 1, so it relies on the enumerators running from
// 0 without gaps. A formula added to the enumeration enters every test that loops over this list,
// and then also needs an entry in the tables indexed by formula.
std::vector<Formula> allFormulas()
{
    std::vector<Formula> formulas;
    for (int i = 0; i < measure::kFormulaCount; ++i)
        formulas.push_back(static_cast<Formula>(i));
    return formulas;
}

// Runs one measurement as a click would, from the texts of the boxes to the text of the result. An
// empty optional means that calculate gave no result, which is different from the result "0" that
// empty boxes give.
std::optional<QString> click(Formula formula, const QStringList& boxes)
{
    // The views point into the strings of boxes, which the caller's list keeps alive until
    // calculate has returned.
    const std::vector<std::u16string_view> texts = viewsOf(boxes);
    const auto result = measure::calculate(formula, texts);
    if (!result)
        return std::nullopt;
    return fromU16(*result);
}

} // namespace

class TestMeasure : public QObject {
    Q_OBJECT

private slots:
    void aTypedTextReadsAsItsNumber_data();
    void aTypedTextReadsAsItsNumber();
    void aResultIsWrittenInItsShortestText_data();
    void aResultIsWrittenInItsShortestText();
    void everyWrittenTextReadsBackAsTheSameSingle();
    void aNumberIsSetForRightToLeftText_data();
    void aNumberIsSetForRightToLeftText();
    void everyMeasurementFollowsItsFormula_data();
    void everyMeasurementFollowsItsFormula();
    void aNumberTooLargeGivesNoResult_data();
    void aNumberTooLargeGivesNoResult();
    void eachFormulaComputesInItsWrittenOrder_data();
    void eachFormulaComputesInItsWrittenOrder();
    void aPowerIsTheExactPowerRoundedOnce_data();
    void aPowerIsTheExactPowerRoundedOnce();
    void aResultShowsHowItCame_data();
    void aResultShowsHowItCame();
    void aResultIsSpokenAsASentence_data();
    void aResultIsSpokenAsASentence();
    void aSolutionIsWrittenInTheResultsDigits_data();
    void aSolutionIsWrittenInTheResultsDigits();
    void theBooksAnswerIsExactThenRounded_data();
    void theBooksAnswerIsExactThenRounded();
    void boxesThatHoldNumbersAgreeOnTheDigitsOfAResult_data();
    void boxesThatHoldNumbersAgreeOnTheDigitsOfAResult();
};

// The expected value is the double before any narrowing to single precision. Where no digit is
// read, the other columns are fixed as well: value 0, western digits and hasDigits false, which is
// how an empty box is told from a typed 0.
void TestMeasure::aTypedTextReadsAsItsNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<Digits>("digits");
    QTest::addColumn<bool>("hasDigits");

    const auto western = Digits::Western;
    const auto arabic = Digits::ArabicIndic;
    const auto extended = Digits::ExtendedArabicIndic;

    // From here to the exponent alone, no digit is reached, so the value is plus zero even where a
    // minus sign was typed.
    QTest::newRow("empty") << QString() << 0.0 << western << false;
    QTest::newRow("only blanks") << u" \t "_qs << 0.0 << western << false;
    QTest::newRow("letters") << u"abc"_qs << 0.0 << western << false;
    QTest::newRow("a sign alone") << u"-"_qs << 0.0 << western << false;
    QTest::newRow("a separator alone") << u"."_qs << 0.0 << western << false;
    // A blank right after the sign ends the reading before the 5, so the result is neither -5 nor
    // 5. Direction marks in the same place are read past, as a later row shows.
    QTest::newRow("a blank after the sign") << u"- 5"_qs << 0.0 << western << false;
    // An exponent needs digits before it: the 5 after the e is not taken as a number of its own.
    QTest::newRow("an exponent alone") << u"e5"_qs << 0.0 << western << false;

    QTest::newRow("integer") << u"42"_qs << 42.0 << western << true;
    QTest::newRow("leading zeros") << u"007"_qs << 7.0 << western << true;
    QTest::newRow("plus sign") << u"+7"_qs << 7.0 << western << true;
    QTest::newRow("hyphen-minus") << u"-7"_qs << -7.0 << western << true;
    QTest::newRow("minus sign U+2212") << u"\u22127"_qs << -7.0 << western << true;
    // This row can fail on the sign alone, because the comparison is by bits; with an ordinary ==
    // a plain 0 would pass.
    QTest::newRow("negative zero keeps its sign") << u"-0"_qs << -0.0 << western << true;
    QTest::newRow("point") << u"2.5"_qs << 2.5 << western << true;
    // Point, comma and U+066B all separate decimals, whichever digits surround them. A comma
    // therefore does not group thousands: "2,5" is two and a half.
    QTest::newRow("comma is a decimal separator") << u"2,5"_qs << 2.5 << western << true;
    QTest::newRow("arabic decimal separator") << u"2\u066B5"_qs << 2.5 << western << true;
    QTest::newRow("nothing before the separator") << u".5"_qs << 0.5 << western << true;
    QTest::newRow("nothing after the separator") << u"5."_qs << 5.0 << western << true;
    // The second point stops the reading, and what was read up to there, 1.2, stays valid. Text
    // after a number does not make it invalid.
    QTest::newRow("a second separator ends it") << u"1.2.3"_qs << 1.2 << western << true;

    // The digits column follows the digits that were typed, and the results are later written in
    // that set.
    QTest::newRow("arabic-indic digits") << u"\u0661\u0662\u0663"_qs << 123.0 << arabic << true;
    QTest::newRow("extended arabic-indic digits") << u"\u06F4\u06F5\u06F6"_qs << 456.0 << extended << true;
    QTest::newRow("arabic-indic with arabic separator")
        << u"\u0663\u066B\u0667\u0665"_qs << 3.75 << arabic << true;
    // U+0661 is an Arabic-Indic 1 and the 2 is western. Both count towards the value, 12, while
    // the first digit alone decides the set.
    QTest::newRow("mixed digit sets, the first names the set") << u"\u06612"_qs << 12.0 << arabic << true;
    // The leading zero adds nothing to the value 0.5, yet it is the first digit and so names the
    // set, although the 5 after it is western.
    QTest::newRow("a leading zero names the set") << u"\u06F0.5"_qs << 0.5 << extended << true;

    QTest::newRow("exponent") << u"1.5e3"_qs << 1500.0 << western << true;
    QTest::newRow("capital exponent, negative") << u"25E-2"_qs << 0.25 << western << true;
    QTest::newRow("exponent with U+2212") << u"5e\u22121"_qs << 0.5 << western << true;
    // The exponent is read in the same digits as the rest: 2 and an exponent of 3 give 2 × 1000 =
    // 2000.
    QTest::newRow("exponent in arabic-indic digits") << u"\u0662e\u0663"_qs << 2000.0 << arabic << true;
    // The e belongs to the number only if digits follow it, with or without a sign between them.
    // In this row and the next two it is ordinary trailing text, and the 5 before it stands.
    QTest::newRow("e without digits is not an exponent") << u"5e"_qs << 5.0 << western << true;
    QTest::newRow("e and sign without digits") << u"5e+"_qs << 5.0 << western << true;
    QTest::newRow("e starting a word") << u"5eleven"_qs << 5.0 << western << true;

    QTest::newRow("blanks around") << u" \t 12 \t"_qs << 12.0 << western << true;
    QTest::newRow("no-break, ideographic and narrow spaces")
        << u"\u00A0\u3000\u202F8"_qs << 8.0 << western << true;
    // Blanks are skipped around a number but end it when they stand inside, so "1 000" is 1 and
    // not 1000.
    QTest::newRow("a blank inside ends it") << u"1 000"_qs << 1.0 << western << true;
    // Invisible direction marks count as neither blanks nor letters: they are read past before,
    // after and inside a number.
    QTest::newRow("direction marks around") << u"\u200F5\u200E"_qs << 5.0 << western << true;
    QTest::newRow("direction marks between sign and digits")
        << u"-\u200F\u200E\u0665"_qs << -5.0 << arabic << true;
    // U+061C between the two digits does not split them: the 1 and the 2 still form 12, where a
    // blank would have ended the number at 1.
    QTest::newRow("arabic letter mark between digits") << u"1\u061C2"_qs << 12.0 << western << true;
    QTest::newRow("marks inside the exponent") << u"1e\u200E-\u200F2"_qs << 0.01 << western << true;
    // boxText wraps a number that has an exponent in isolates of this kind, so a result can be
    // read back only if the reader passes over them.
    QTest::newRow("isolate controls of pasted text")
        << u"\u2067\u0661\u0662\u2069"_qs << 12.0 << arabic << true;

    // U+066C groups thousands and is dropped from the value: 1, 000 and 000 give 1000000. It is
    // accepted only between two digits, as the next rows show.
    QTest::newRow("thousands separators")
        << u"\u0661\u066C\u0660\u0660\u0660\u066C\u0660\u0660\u0660"_qs << 1000000.0 << arabic << true;
    // The rule of a digit on either side holds after the decimal separator too: 0.5 and then 5
    // give 0.55.
    QTest::newRow("thousands separator in the fraction") << u"0.5\u066C5"_qs << 0.55 << western << true;
    QTest::newRow("thousands separator at the end") << u"12\u066C"_qs << 12.0 << western << true;
    // With no digit before it the separator is not part of a number, so the reading stops at once
    // and the 12 behind it is not reached.
    QTest::newRow("thousands separator first") << u"\u066C12"_qs << 0.0 << western << false;
    // The first separator is followed by another one and not by a digit, so the number ends after
    // the 1.
    QTest::newRow("doubled thousands separator") << u"1\u066C\u066C2"_qs << 1.0 << western << true;
    // The separator has a point after it, not a digit, so the reading ends there and gives 1.
    // Skipping the separator regardless would give 1.5.
    QTest::newRow("thousands separator before the decimal separator")
        << u"1\u066C.5"_qs << 1.0 << western << true;
    QTest::newRow("trailing letters") << u"5abc"_qs << 5.0 << western << true;

    QTest::newRow("correctly rounded") << u"0.1"_qs << 0.1 << western << true;
    QTest::newRow("many fractional zeros")
        << u"0.000000000000000000000000000001"_qs << 1e-30 << western << true;
    // This is 2^53 + 1. Doubles are 2 apart from 2^53 on, so it lies exactly between
    // 9007199254740992 and 9007199254740994, and a tie goes to the one with the even last bit, the
    // lower.
    QTest::newRow("halfway between doubles rounds to even")
        << u"9007199254740993"_qs << 9007199254740992.0 << western << true;
    // One part in 10^10 above the tie is enough to round up to 9007199254740994.
    QTest::newRow("just above halfway rounds up")
        << u"9007199254740993.0000000001"_qs << 9007199254740994.0 << western << true;
    // A thousand zeros leave the tie as it was, so the value still goes down to the even
    // neighbour.
    QTest::newRow("halfway, a thousand zeros on")
        << u"9007199254740993."_qs + QString(1000, u'0') << 9007199254740992.0 << western << true;
    // The 1 stands in the 1001st decimal place and still breaks the tie upwards. A reader that
    // keeps a limited number of digits has to remember whether a dropped one was not zero, or this
    // row gives the lower neighbour.
    QTest::newRow("a non-zero digit a thousand places on decides")
        << u"9007199254740993."_qs + QString(1000, u'0') + u"1"_qs << 9007199254740994.0 << western << true;
    // The text is 1 + 5 × 10^-901, which no double can tell from 1. The zeros before the 5 have to
    // keep their weight; if they were lost, the 5 would count for far more.
    QTest::newRow("a digit past the kept ones is only a little more, zeros before it included")
        << u"1."_qs + QString(900, u'0') + u"5"_qs << 1.0 << western << true;
    QTest::newRow("largest double") << u"1.7976931348623157e308"_qs << DBL_MAX << western << true;
    QTest::newRow("smallest denormal double")
        << u"4.9e-324"_qs << std::numeric_limits<double>::denorm_min() << western << true;
    // 1e39 lies above the largest single, about 3.4e38, but reading does not apply that limit. It
    // comes later, when a measurement refuses such an input.
    QTest::newRow("beyond single precision, still a double") << u"1e39"_qs << 1e39 << western << true;
    // Overflow is reported as infinity with hasDigits true: a number was typed, it is just too
    // large.
    QTest::newRow("too large for a double") << u"1e309"_qs << kInfinity << western << true;
    QTest::newRow("too large, negative") << u"-1e400"_qs << -kInfinity << western << true;
    // 99999999999999999999 is more than 2^64, about 1.8 × 10^19, so the exponent does not fit a
    // 64-bit integer. It has to stop at some large value; wrapping round could turn it into an
    // ordinary or a negative exponent.
    QTest::newRow("an exponent of twenty digits")
        << u"1e99999999999999999999"_qs << kInfinity << western << true;
    QTest::newRow("too small for a double") << u"1e-400"_qs << 0.0 << western << true;
    // Underflow gives zero and keeps the sign, so the expected value is -0.0. The exponent is
    // again longer than a 64-bit integer holds, this time downwards.
    QTest::newRow("too small, negative") << u"-1e-99999999999999999999"_qs << -0.0 << western << true;
    // Zero stays zero whatever the exponent; scaling it by an overflowed power of ten would give
    // infinity or NaN.
    QTest::newRow("zero with a huge exponent") << u"0e99999"_qs << 0.0 << western << true;

    QTest::newRow("a pasted run of 100000 digits") << QString(100000, u'9') << kInfinity << western << true;
    // The text is 10^100000 × 10^-100000 = 1. The digits alone are far beyond a double, so digits
    // and exponent have to be put together before the size is judged.
    QTest::newRow("100000 digits brought back by the exponent")
        << u"1"_qs + QString(100000, u'0') + u"e-100000"_qs << 1.0 << western << true;
    // A hundred thousand ones with the point moved 99999 places left make 1.111..., which rounds
    // to the double nearest 10/9.
    QTest::newRow("100000 arabic-indic ones")
        << QString(100000, u'\u0661') + u"e-99999"_qs << 10.0 / 9.0 << arabic << true;
    // The 1 stands in decimal place 100001, and 10^-100001 is far below the smallest double, about
    // 4.9 × 10^-324, so the result is plain zero.
    QTest::newRow("100000 zeros after the separator")
        << u"0."_qs + QString(100000, u'0') + u"1"_qs << 0.0 << western << true;
}

// Reads one text and checks value, hasDigits and digit set apart from each other. The value is
// compared by its bits, so a wrong sign of zero or an error in the last place fails the row.
void TestMeasure::aTypedTextReadsAsItsNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(Digits, digits);
    QFETCH(bool, hasDigits);

    const measure::Reading reading = measure::readNumber(viewOf(text));
    // Seventeen significant digits are enough to tell any two doubles apart, so the message shows
    // a difference even in the last bit.
    QVERIFY2(sameDouble(reading.value, value),
        qPrintable(
            QStringLiteral("read %1, expected %2").arg(reading.value, 0, 'g', 17).arg(value, 0, 'g', 17)));
    QCOMPARE(reading.hasDigits, hasDigits);
    QCOMPARE(reading.digits, digits);
}

// The values are singles, and the text expected is the one with the fewest digits that still reads
// back as the same single. The last significant digit may therefore differ from the exact value.
void TestMeasure::aResultIsWrittenInItsShortestText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<Digits>("digits");
    QTest::addColumn<QString>("text");

    const auto western = Digits::Western;
    QTest::newRow("a tenth") << 0.1f << western << u"0.1"_qs;
    QTest::newRow("the circle of radius 0.5") << 0.78571427f << western << u"0.78571427"_qs;
    QTest::newRow("an integer") << 308.0f << western << u"308"_qs;
    QTest::newRow("2^24") << 16777216.0f << western << u"16777216"_qs;
    // Near this size singles are 8 apart, so the eight digits 12345679 already single this one out
    // between 123456784 and 123456800. The place left over is filled with a zero, although the
    // single is exactly 123456792.
    QTest::newRow("zeros where the digits run out") << 123456792.0f << western << u"123456790"_qs;
    QTest::newRow("negative") << -2.5f << western << u"-2.5"_qs;
    QTest::newRow("zero") << 0.0f << western << u"0"_qs;
    // The sign of a negative zero is dropped in writing, although reading "-0" keeps it.
    QTest::newRow("negative zero") << -0.0f << western << u"0"_qs;
    // This row and the next three pin the range written without an exponent: 0.00001 and 10^15 are
    // still plain, 10^-6 and 10^16 are not. An exponent carries its sign and at least two digits,
    // as in 1e-06.
    QTest::newRow("smallest plain") << 0.00001f << western << u"0.00001"_qs;
    QTest::newRow("below plain") << 0.000001f << western << u"1e-06"_qs;
    // The single nearest 10^15 is 999999986991104; its shortest digits are a lone 1, and zeros
    // fill the remaining places.
    QTest::newRow("largest plain") << 1e15f << western << u"1000000000000000"_qs;
    QTest::newRow("above plain") << 1e16f << western << u"1e+16"_qs;
    QTest::newRow("a tenth of a millionth") << 1e-7f << western << u"1e-07"_qs;
    QTest::newRow("largest single") << FLT_MAX << western << u"3.4028235e+38"_qs;
    QTest::newRow("smallest normal, negative") << -FLT_MIN << western << u"-1.1754944e-38"_qs;
    // The value is about 1.4 × 10^-45 and the next single is twice that, so one digit is enough:
    // 1e-45 is nearer to this single than to zero or to the next one.
    QTest::newRow("smallest denormal") << std::numeric_limits<float>::denorm_min() << western << u"1e-45"_qs;
    // The shortest digits of 0x15ae43fd, 7.038531e-26, lie 2.2e-42 below the halfway point to
    // the next single, 7.038531000000000222e-26: as a double they land on it, and it rounds to the
    // even neighbour. Its correctly rounded eight digits, 7.0385307e-26, stay well inside.
    QTest::newRow("one digit more where the shortest would not read back")
        << std::bit_cast<float>(std::uint32_t{0x15ae43fd}) << western << u"7.0385307e-26"_qs;
    // Digits and decimal separator change with the set, here to U+066B. The minus sign, the e and
    // the exponent's sign stay as they are, as the next two rows show.
    QTest::newRow("arabic-indic") << 0.5f << Digits::ArabicIndic << u"\u0660\u066B\u0665"_qs;
    QTest::newRow("extended arabic-indic, negative")
        << -12.25f << Digits::ExtendedArabicIndic << u"-\u06F1\u06F2\u066B\u06F2\u06F5"_qs;
    QTest::newRow("arabic-indic with an exponent")
        << FLT_MAX << Digits::ArabicIndic
        << u"\u0663\u066B\u0664\u0660\u0662\u0668\u0662\u0663\u0665e+\u0663\u0668"_qs;
}

void TestMeasure::aResultIsWrittenInItsShortestText()
{
    QFETCH(float, value);
    QFETCH(Digits, digits);
    QFETCH(QString, text);

    QCOMPARE(fromU16(measure::numberText(value, digits)), text);
}

// Writes a large set of singles in the three digit sets, reads them back and narrows the reading
// to single precision again. It covers the plain text and the text of a result box, and stops at
// the first value that does not survive.
void TestMeasure::everyWrittenTextReadsBackAsTheSameSingle()
{
    // The edges of the format: both zeros, the largest values, the smallest normal single, the
    // largest denormal just below it and the smallest denormal. The last two entries are one bit
    // pattern without and with its sign bit.
    std::vector<float> values = {0.0f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, std::nextafter(FLT_MIN, 0.0f),
        std::numeric_limits<float>::denorm_min(), 0.1f, 1.0f / 3.0f,
        std::bit_cast<float>(std::uint32_t{0x15ae43fd}), std::bit_cast<float>(std::uint32_t{0x95ae43fd})};
    // Powers of ten and the singles on either side of them, where the number of digits and the
    // exponent change. The range spans the singles: 10^-45 narrows to the smallest denormal, and
    // 10^38 is still below the largest single.
    for (int power = -45; power <= 38; ++power) {
        const float tenth = static_cast<float>(std::pow(10.0, power));
        values.insert(values.end(), {tenth, std::nextafter(tenth, 0.0f), std::nextafter(tenth, FLT_MAX)});
    }
    // One value for each of the 23 fraction bits with the exponent bits at zero, so these are
    // denormals from the smallest upwards. Bit 23 would already be the smallest normal single.
    for (int bit = 0; bit < 23; ++bit)
        values.push_back(std::bit_cast<float>(std::uint32_t{1} << bit)); // denormals
    // Whole numbers around 2^24, where singles stop holding every integer: below it they are 1
    // apart, above it 2. An odd offset above rounds to an even neighbour, so some values occur
    // twice, which does no harm.
    for (int offset = -64; offset <= 64; ++offset)
        values.push_back(16777216.0f + static_cast<float>(offset));
    // A fixed seed makes every run test the same values, and the failure message prints it.
    const std::uint32_t seed = 20240611;
    std::mt19937 random(seed);
    // Random bit patterns spread the values over all exponents, while evenly spread numbers would
    // nearly all be huge. Infinities and NaNs are skipped, and the loop runs until 200000 values
    // are reached, the chosen ones included.
    while (values.size() < 200000) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value))
            values.push_back(value);
    }

    for (const Digits digits : {Digits::Western, Digits::ArabicIndic, Digits::ExtendedArabicIndic}) {
        for (const float value : values) {
            const std::u16string text = measure::numberText(value, digits);
            const measure::Reading reading = measure::readNumber(text);
            // The text is read as a double and only then narrowed, the same two roundings a typed
            // number goes through. A text that is right as a decimal can still miss its single on
            // this way.
            const float back = static_cast<float>(reading.value);
            // What a result box shows reads back the same: a box reads past the isolates.
            const measure::Reading boxed = measure::readNumber(measure::boxText(value, digits));
            // The != lets 0 and -0 count as equal, as it must, since -0 is written "0". The digit
            // set is checked too, so every text has to name its own set by its first digit.
            if (back != value || reading.digits != digits || boxed.value != reading.value
                || boxed.digits != digits) {
                QFAIL(qPrintable(QStringLiteral("%1 (bits %2, seed %3) written as %4 reads back as %5")
                                     .arg(value, 0, 'g', 9)
                                     .arg(std::bit_cast<std::uint32_t>(value), 8, 16, QChar(u'0'))
                                     .arg(seed)
                                     .arg(fromU16(text))
                                     .arg(back, 0, 'g', 9)));
            }
        }
    }
}

// Gives the three forms of one number: box is what a result box holds, with an e; written uses ×
// and a power of ten; spoken puts sign and exponent into words. Isolates appear only around
// numbers that have an exponent.
void TestMeasure::aNumberIsSetForRightToLeftText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<Digits>("digits");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("spoken");

    // The sign stays outside the isolate (U+2066 ... U+2069), first, read first; in a box after a
    // right-to-left mark (U+200F).
    QTest::newRow("plain negative, no isolate") << -12.571428f << Digits::Western << u"\u200F-12.571428"_qs
                                                << u"-12.571428"_qs << u"سالب 12.571428"_qs;
    // Zero has neither sign nor exponent, so the three forms are the same bare digit.
    QTest::newRow("zero") << 0.0f << Digits::ArabicIndic << u"٠"_qs << u"٠"_qs << u"٠"_qs;
    // The circle of radius ٠٫٠٠١: 22/7 × 0.001 × 0.001 as singles.
    QTest::newRow("tiny, arabic-indic")
        << 3.1428574e-06f << Digits::ArabicIndic << u"\u2066٣٫١٤٢٨٥٧٤e-٠٦\u2069"_qs
        << u"\u2066٣٫١٤٢٨٥٧٤\u200E × ١٠⁻⁶\u2069"_qs << u"٣٫١٤٢٨٥٧٤ ضرب عشرة أس سالب ستة"_qs;
    // The box keeps the two-digit exponent 07, while the written power drops the leading zero. In
    // the spoken form the exponent is in words but the number before it stays in digits.
    QTest::newRow("tiny, western") << 1e-7f << Digits::Western << u"\u20661e-07\u2069"_qs
                                   << u"\u20661\u200E × 10⁻⁷\u2069"_qs << u"1 ضرب عشرة أس سالب سبعة"_qs;
    // The plus sign of the exponent is shown in the box only; the written power and the spoken
    // words leave it out.
    QTest::newRow("huge") << 1e30f << Digits::Western << u"\u20661e+30\u2069"_qs
                          << u"\u20661\u200E × 10³⁰\u2069"_qs << u"1 ضرب عشرة أس ثلاثون"_qs;
    QTest::newRow("largest single") << FLT_MAX << Digits::Western << u"\u20663.4028235e+38\u2069"_qs
                                    << u"\u20663.4028235\u200E × 10³⁸\u2069"_qs
                                    << u"3.4028235 ضرب عشرة أس ثمانية وثلاثون"_qs;
    QTest::newRow("negative tiny, extended arabic-indic")
        << -FLT_MIN << Digits::ExtendedArabicIndic << u"\u200F-\u2066۱٫۱۷۵۴۹۴۴e-۳۸\u2069"_qs
        << u"-\u2066۱٫۱۷۵۴۹۴۴\u200E × ۱۰⁻³⁸\u2069"_qs << u"سالب ۱٫۱۷۵۴۹۴۴ ضرب عشرة أس سالب ثمانية وثلاثون"_qs;
    QTest::newRow("smallest denormal")
        << std::numeric_limits<float>::denorm_min() << Digits::Western << u"\u20661e-45\u2069"_qs
        << u"\u20661\u200E × 10⁻⁴⁵\u2069"_qs << u"1 ضرب عشرة أس سالب خمسة وأربعون"_qs;
    // The numbers from eleven to nineteen and the tens with ones read as Arabic counts them.
    QTest::newRow("eleven") << 1e-11f << Digits::Western << u"\u20661e-11\u2069"_qs
                            << u"\u20661\u200E × 10⁻¹¹\u2069"_qs << u"1 ضرب عشرة أس سالب أحد عشر"_qs;
    QTest::newRow("twelve") << 1e-12f << Digits::Western << u"\u20661e-12\u2069"_qs
                            << u"\u20661\u200E × 10⁻¹²\u2069"_qs << u"1 ضرب عشرة أس سالب اثنا عشر"_qs;
    QTest::newRow("nineteen") << 2.5e-19f << Digits::Western << u"\u20662.5e-19\u2069"_qs
                              << u"\u20662.5\u200E × 10⁻¹⁹\u2069"_qs << u"2.5 ضرب عشرة أس سالب تسعة عشر"_qs;
    QTest::newRow("twenty-one") << 1e21f << Digits::Western << u"\u20661e+21\u2069"_qs
                                << u"\u20661\u200E × 10²¹\u2069"_qs << u"1 ضرب عشرة أس واحد وعشرون"_qs;
}

// Checks the three forms of the same value and digit set, made by three separate functions, so one
// row shows which of them departs from the others.
void TestMeasure::aNumberIsSetForRightToLeftText()
{
    QFETCH(float, value);
    QFETCH(Digits, digits);
    QFETCH(QString, box);
    QFETCH(QString, written);
    QFETCH(QString, spoken);

    QCOMPARE(fromU16(measure::boxText(value, digits)), box);
    QCOMPARE(fromU16(measure::writtenNumber(value, digits)), written);
    QCOMPARE(fromU16(measure::spokenNumber(value, digits)), spoken);
}

// The boxes are given in the order of the screen's inputs and the result as the text a click would
// show. The first rows use small whole numbers, so each formula can be checked in the head.
void TestMeasure::everyMeasurementFollowsItsFormula_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("result");

    QTest::newRow("cuboid 2×3×4 volume") << Formula::CuboidVolume << QStringList{"2", "3", "4"} << u"24"_qs;
    // The four sides are (3 + 2) × 2 × 4 = 40; the next row adds top and bottom, 3 × 2 × 2 = 12,
    // to make 52.
    QTest::newRow("cuboid 2×3×4 lateral area")
        << Formula::CuboidLateralArea << QStringList{"2", "3", "4"} << u"40"_qs;
    QTest::newRow("cuboid 2×3×4 total area")
        << Formula::CuboidTotalArea << QStringList{"2", "3", "4"} << u"52"_qs;
    QTest::newRow("cube 3 volume") << Formula::CubeVolume << QStringList{"3"} << u"27"_qs;
    QTest::newRow("cube 3 lateral area") << Formula::CubeLateralArea << QStringList{"3"} << u"36"_qs;
    QTest::newRow("cube 3 total area") << Formula::CubeTotalArea << QStringList{"3"} << u"54"_qs;
    // Pi is taken as 22/7, so a radius of 7 cancels and the results are whole: 22/7 × 7 × 7 × 2 =
    // 308. The lateral area is 22/7 × 2 × 7 × 2 = 88, and the total adds two bases of 154, giving
    // 396.
    QTest::newRow("cylinder 7, 2 volume") << Formula::CylinderVolume << QStringList{"7", "2"} << u"308"_qs;
    QTest::newRow("cylinder 7, 2 lateral area")
        << Formula::CylinderLateralArea << QStringList{"7", "2"} << u"88"_qs;
    QTest::newRow("cylinder 7, 2 total area")
        << Formula::CylinderTotalArea << QStringList{"7", "2"} << u"396"_qs;
    QTest::newRow("square 5 area") << Formula::SquareArea << QStringList{"5"} << u"25"_qs;
    QTest::newRow("square 5 perimeter") << Formula::SquarePerimeter << QStringList{"5"} << u"20"_qs;
    QTest::newRow("rectangle 6, 4 area") << Formula::RectangleArea << QStringList{"6", "4"} << u"24"_qs;
    QTest::newRow("rectangle 6, 4 perimeter")
        << Formula::RectanglePerimeter << QStringList{"6", "4"} << u"20"_qs;
    QTest::newRow("circle 7 area") << Formula::CircleArea << QStringList{"7"} << u"154"_qs;
    QTest::newRow("circle 7 perimeter") << Formula::CirclePerimeter << QStringList{"7"} << u"44"_qs;

    // 22/7 × 0.5 × 0.5 = 11/14; the nearest single is 6591049 / 2^23.
    QTest::newRow("circle 0.5 area") << Formula::CircleArea << QStringList{"0.5"} << u"0.78571427"_qs;
    QTest::newRow("cylinder of radius 0 volume")
        << Formula::CylinderVolume << QStringList{"0", "5"} << u"0"_qs;
    QTest::newRow("cylinder of radius 0 total area")
        << Formula::CylinderTotalArea << QStringList{"0", "5"} << u"0"_qs;
    // Negative lengths are not refused but calculated like other numbers: the square gives 9, the
    // perimeter -12.
    QTest::newRow("square -3 area") << Formula::SquareArea << QStringList{"-3"} << u"9"_qs;
    QTest::newRow("square -3 perimeter") << Formula::SquarePerimeter << QStringList{"-3"} << u"-12"_qs;
    QTest::newRow("square 5abc area") << Formula::SquareArea << QStringList{"5abc"} << u"25"_qs;
    // 0.1 is stored as 13421773 / 2^27; its square, 180143990463529 / 2^54, lies nearer to
    // 10737419 / 2^30 than to 10737418 / 2^30, which is written 0.010000001. Squaring the
    // double 0.1 instead would give the single nearest 0.01, written 0.01.
    QTest::newRow("0.1 is used as its single")
        << Formula::SquareArea << QStringList{"0.1"} << u"0.010000001"_qs;
    // (2^126 - 2^102) × 4 is the largest single exactly.
    QTest::newRow("the largest finite result is written")
        << Formula::SquarePerimeter << QStringList{"8.5070587e37"} << u"3.4028235e+38"_qs;
    // This text is above the largest single, about 3.40282347e38, but below the halfway point to
    // 2^128, so it rounds down to that single and is accepted. The radius squared, about 1.2e77,
    // still fits a double, and the height 0 makes the result 0.
    QTest::newRow("the largest single as an input")
        << Formula::CylinderVolume << QStringList{"3.40282356e38", "0"} << u"0"_qs;

    // The cuboid takes three inputs and the fourth text is ignored. If it were read, 1e39 would be
    // too large for a single and there would be no result.
    QTest::newRow("a result box passed as a fourth input is not read")
        << Formula::CuboidVolume << QStringList{"2", "3", "4", "1e39"} << u"24"_qs;
    QTest::newRow("arabic-indic in, arabic-indic out")
        << Formula::CylinderVolume << QStringList{u"\u0667"_qs, u"\u0662"_qs} << u"\u0663\u0660\u0668"_qs;
    QTest::newRow("arabic-indic fraction")
        << Formula::CircleArea << QStringList{u"\u0660\u066B\u0665"_qs}
        << u"\u0660\u066B\u0667\u0668\u0665\u0667\u0661\u0664\u0662\u0667"_qs;
    QTest::newRow("extended arabic-indic, negative")
        << Formula::SquarePerimeter << QStringList{u"-\u06F3"_qs} << u"-\u06F1\u06F2"_qs;
    // The empty box counts as 0 in the product, so the volume is 0, but it has no say in the
    // digits: the two boxes with numbers agree on Arabic-Indic, and so does the zero written.
    QTest::newRow("an empty box does not vote on the digits")
        << Formula::CuboidVolume << QStringList{u"\u0662"_qs, QString(), u"\u0664"_qs} << u"\u0660"_qs;
    // There is no majority: two Arabic-Indic boxes against one western box still give a western
    // result.
    QTest::newRow("mixed digit sets answer in western digits")
        << Formula::CuboidVolume << QStringList{u"2"_qs, u"\u0663"_qs, u"\u0664"_qs} << u"24"_qs;

    // Empty boxes read as 0, so every formula gives 0, in western digits since no box names a set.
    // The list is as long as inputCount says, so the row suits formulas with one, two or three
    // boxes.
    for (const Formula formula : allFormulas()) {
        QTest::addRow("%s with empty boxes", formulaName(formula))
            << formula << QStringList(measure::inputCount(formula), QString()) << u"0"_qs;
    }
}

// Takes the whole way from box texts to result text. The check for a value comes first because
// QVERIFY leaves the test on failure, before the empty optional would be dereferenced.
void TestMeasure::everyMeasurementFollowsItsFormula()
{
    QFETCH(Formula, formula);
    QFETCH(QStringList, boxes);
    QFETCH(QString, result);

    const std::optional<QString> text = click(formula, boxes);
    QVERIFY(text.has_value());
    QCOMPARE(*text, result);
}

// There is no column for a result, since each row expects none. Three ways of being too large are
// covered: an input beyond a single, an input beyond a double, and a result that is too large
// although its inputs are not.
void TestMeasure::aNumberTooLargeGivesNoResult_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QStringList>("boxes");

    // A result beyond the largest single from finite inputs, for each formula.
    const QStringList overflowing[measure::kFormulaCount] = {
        {"1e13", "1e13", "1e13"}, // 1e39
        {"1e19", "1e19", "1e19"}, // 4e38
        {"1e19", "1e19", "1e19"}, // 6e38
        {"1e13"}, // 1e39
        {"1e19"}, // 4e38
        {"1e19"}, // 6e38
        {"1e13", "1e13"}, // 3.1e39
        {"1e19", "1e19"}, // 6.3e38
        {"1e19", "1e19"}, // 1.3e39
        {"2e19"}, // 4e38
        {"1e38"}, // 4e38
        {"1e20", "1e20"}, // 1e40
        {"1e38", "1e38"}, // 4e38
        {"2e19"}, // 1.3e39
        {"1e38"}, // 6.3e38
    };
    // The table above is indexed by the enumerator's number, so its entries have to keep the order
    // of the formulas and have as many texts as inputCount says.
    for (const Formula formula : allFormulas()) {
        const int count = measure::inputCount(formula);
        // The other boxes hold 1, so the 1e39 in the last box is the sole reason for refusal. For
        // the cylinder this gives {"1", "1e39"}; with a single input, last and first are the same
        // box.
        QStringList beyondSingle(count, u"1"_qs);
        beyondSingle.last() = u"1e39"_qs;
        // -1e400 reads as minus infinity, so this row covers both the negative side and a value
        // that is infinite before it is narrowed.
        QStringList beyondDouble(count, u"1"_qs);
        beyondDouble.first() = u"-1e400"_qs;
        QTest::addRow("%s: last box beyond single", formulaName(formula)) << formula << beyondSingle;
        QTest::addRow("%s: first box beyond double", formulaName(formula)) << formula << beyondDouble;
        QTest::addRow("%s: result beyond single", formulaName(formula))
            << formula << overflowing[static_cast<int>(formula)];
    }
    // Halfway between the largest single and 2^128 lies 3.40282357e38 (rounded): above it an
    // input rounds to infinity even though the result would not need it.
    QTest::newRow("an input that rounds up to infinity")
        << Formula::CylinderVolume << QStringList{"3.4028236e38", "0"};
}

void TestMeasure::aNumberTooLargeGivesNoResult()
{
    QFETCH(Formula, formula);
    QFETCH(QStringList, boxes);

    const std::optional<QString> text = click(formula, boxes);
    // A result that should not exist is printed to show what came out; value_or keeps the message
    // valid when there is none, which is the passing case.
    QVERIFY2(!text.has_value(), qPrintable(text.value_or(QString())));
}

void TestMeasure::eachFormulaComputesInItsWrittenOrder_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QList<float>>("inputs");
    QTest::addColumn<double>("value");

    // Worked by hand in double precision on the singles nearest the inputs, step by step in the
    // order each formula is written. Where π comes in, another order gives another double: 22 × r
    // × r × h ÷ 7 or 22 ÷ 7 × (r × r) × h for the cylinder of radius 1.1 and height 0.3, for one.
    QTest::newRow("cuboid volume") << Formula::CuboidVolume << QList<float>{0.1f, 0.3f, 0.7f}
                                   << 0x1.58106326e978bp-6;
    QTest::newRow("cuboid lateral area")
        << Formula::CuboidLateralArea << QList<float>{0.1f, 0.3f, 0.7f} << 0x1.1eb8523ae1478p-1;
    QTest::newRow("cuboid total area")
        << Formula::CuboidTotalArea << QList<float>{0.1f, 0.3f, 0.7f} << 0x1.3d70a4428f5c0p-1;
    QTest::newRow("cube volume") << Formula::CubeVolume << QList<float>{0.1f} << 0x1.0624ddf3b645dp-10;
    QTest::newRow("cube lateral area")
        << Formula::CubeLateralArea << QList<float>{0.1f} << 0x1.47ae151eb8520p-5;
    QTest::newRow("cube total area") << Formula::CubeTotalArea << QList<float>{0.1f} << 0x1.eb851fae147b0p-5;
    QTest::newRow("cylinder volume") << Formula::CylinderVolume << QList<float>{1.1f, 0.3f}
                                     << 0x1.240f384d17b38p+0;
    QTest::newRow("cylinder lateral area")
        << Formula::CylinderLateralArea << QList<float>{0.3f, 7.9f} << 0x1.dcb5668e434adp+3;
    QTest::newRow("cylinder total area")
        << Formula::CylinderTotalArea << QList<float>{0.1f, 2.3f} << 0x1.8231bc993bfa1p+0;
    QTest::newRow("square area") << Formula::SquareArea << QList<float>{0.1f} << 0x1.47ae151eb8520p-7;
    QTest::newRow("square perimeter")
        << Formula::SquarePerimeter << QList<float>{0.1f} << 0x1.99999a0000000p-2;
    QTest::newRow("rectangle area") << Formula::RectangleArea << QList<float>{0.1f, 0.3f}
                                    << 0x1.eb85207ae1480p-6;
    QTest::newRow("rectangle perimeter")
        << Formula::RectanglePerimeter << QList<float>{0.1f, 0.3f} << 0x1.99999a8000000p-1;
    QTest::newRow("circle area") << Formula::CircleArea << QList<float>{12.345f} << 0x1.def7e8146c5eap+8;
    QTest::newRow("circle perimeter")
        << Formula::CirclePerimeter << QList<float>{0.7f} << 0x1.1999994924924p+2;
    // The double does not overflow where the single will: the click then finds the result too large.
    QTest::newRow("past the largest single, still a double")
        << Formula::CylinderTotalArea << QList<float>{1e19f, 1e19f} << 0x1.d8e274034aa64p+129;
    QTest::newRow("negative zero keeps its sign") << Formula::SquarePerimeter << QList<float>{-0.0f} << -0.0;
    QTest::newRow("a missing box counts as 0") << Formula::CylinderVolume << QList<float>{7.0f} << 0.0;
}

// The texts are written from the same terms that compute the value: these hold the terms to the
// order and the operations of the book, to the last bit.
void TestMeasure::eachFormulaComputesInItsWrittenOrder()
{
    QFETCH(Formula, formula);
    QFETCH(QList<float>, inputs);
    QFETCH(double, value);

    const double computed = measure::evaluate(formula, inputs);
    QVERIFY2(sameDouble(computed, value), qPrintable(QString::number(computed, 'g', 17)));
}

// The powers are written as hexadecimal floating literals, which give the bits of a double
// exactly, so no decimal rounding enters the expected value.
void TestMeasure::aPowerIsTheExactPowerRoundedOnce_data()
{
    QTest::addColumn<float>("side");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<double>("power");

    // 12345.6 is kept as 6320947 / 512; its cube 6320947^3 / 2^27 rounds to this double, which
    // emscripten's C library pow misses by one unit.
    QTest::newRow("the cube of 12345.6") << 12345.6f << 3 << 0x1.b61a7da170da9p+40;
    // 208065^3 = 9007351116674625 needs 54 bits: halfway between two doubles, it goes to the even
    // one (glibc's pow takes the odd one).
    QTest::newRow("a cube halfway between two doubles") << 208065.0f << 3 << 0x1.00011add69b20p+53;
    // 0.1 is kept as 13421773 / 2^27; its square has 48 bits and fits a double as it is.
    QTest::newRow("the square of a single, exactly") << 0.1f << 2 << 0x1.47ae151eb8520p-7;
}

void TestMeasure::aPowerIsTheExactPowerRoundedOnce()
{
    QFETCH(float, side);
    QFETCH(int, exponent);
    QFETCH(double, power);

    QVERIFY(sameDouble(measure::power(side, exponent), power));
    const Formula formula = exponent == 3 ? Formula::CubeVolume : Formula::SquareArea;
    QVERIFY(sameDouble(measure::evaluate(formula, std::span(&side, 1)), power));
}

// The worked text puts the numbers into the formula and ends with the result. An exact fraction or
// decimal and a rounded value follow only where they differ from what is already shown.
void TestMeasure::aResultShowsHowItCame_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("worked");

    // The cuboid's boxes are length, width and height; its formulas start from the width.
    const QStringList cuboid{"2", "3", "4"};
    QTest::newRow("cuboid volume") << Formula::CuboidVolume << cuboid << u"3 × 2 × 4 = 24"_qs;
    // The boxes hold length 2, width 3 and height 4, so a text starting with 3 shows that the
    // width comes first: (3 + 2) × 2 × 4 = 40.
    QTest::newRow("cuboid lateral area")
        << Formula::CuboidLateralArea << cuboid << u"(3 + 2) × 2 × 4 = 40"_qs;
    QTest::newRow("cuboid total area")
        << Formula::CuboidTotalArea << cuboid << u"(3 + 2) × 2 × 4 + 3 × 2 × 2 = 52"_qs;
    // 3 × -2 × 0 is -0, which is just 0 to a student.
    QTest::newRow("cuboid volume of a negative zero")
        << Formula::CuboidVolume << QStringList{"-2", "3", "0"} << u"3 × (-2) × 0 = 0"_qs;
    QTest::newRow("mixed digit sets work in western digits")
        << Formula::CuboidVolume << QStringList{u"2"_qs, u"٣"_qs, u"4"_qs} << u"3 × 2 × 4 = 24"_qs;

    // The power is shown as a word followed by the exponent's digit, and that digit follows the
    // set of the inputs, as the Arabic-Indic row below shows.
    QTest::newRow("cube volume") << Formula::CubeVolume << QStringList{"3"} << u"3 أس 3 = 27"_qs;
    QTest::newRow("cube lateral area")
        << Formula::CubeLateralArea << QStringList{"3"} << u"3 أس 2 × 4 = 36"_qs;
    // 0.5² × 6 = 1.5, in the Arabic-Indic digits and separator that the box was typed in.
    QTest::newRow("cube total area of an arabic-indic half")
        << Formula::CubeTotalArea << QStringList{u"٠٫٥"_qs} << u"٠٫٥ أس ٢ × ٦ = ١٫٥"_qs;

    // 22/7 appears as a division of two numbers and not as a decimal, in the digits of the result.
    QTest::newRow("cylinder volume") << Formula::CylinderVolume << QStringList{"7", "2"}
                                     << u"22 ÷ 7 × 7 × 7 × 2 = 308"_qs;
    QTest::newRow("cylinder volume in arabic-indic digits")
        << Formula::CylinderVolume << QStringList{u"٧"_qs, u"٢"_qs} << u"٢٢ ÷ ٧ × ٧ × ٧ × ٢ = ٣٠٨"_qs;
    QTest::newRow("cylinder lateral area")
        << Formula::CylinderLateralArea << QStringList{"7", "2"} << u"22 ÷ 7 × 2 × 7 × 2 = 88"_qs;
    QTest::newRow("cylinder total area") << Formula::CylinderTotalArea << QStringList{"7", "2"}
                                         << u"22 ÷ 7 × 2 × 7 × 2 + 22 ÷ 7 × 2 × 7 × 7 = 396"_qs;

    // A negative input stands in parentheses, so that the power applies to its sign as well: (-3)
    // squared is 9. A negative result gets none, as in the -12 two rows below.
    QTest::newRow("square area of a negative side")
        << Formula::SquareArea << QStringList{"-3"} << u"(-3) أس 2 = 9"_qs;
    // The calculation shows the number that was read, 5, and not the text that was typed.
    QTest::newRow("square perimeter, letters after the number")
        << Formula::SquarePerimeter << QStringList{"5abc"} << u"5 × 4 = 20"_qs;
    QTest::newRow("square perimeter of an arabic-indic negative side")
        << Formula::SquarePerimeter << QStringList{u"-٣"_qs} << u"(-٣) × ٤ = -١٢"_qs;

    QTest::newRow("rectangle area") << Formula::RectangleArea << QStringList{"6", "4"} << u"4 × 6 = 24"_qs;
    // Each tenth is shown as typed, the shortest text of its single; their product is not 0.01.
    QTest::newRow("rectangle area of tenths")
        << Formula::RectangleArea << QStringList{"0.1", "0.1"} << u"0.1 × 0.1 = 0.010000001 = 0.01"_qs;
    // -1e-60 is far below the smallest single: it rounds to -0.
    QTest::newRow("rectangle area too small, negative zero")
        << Formula::RectangleArea << QStringList{"1e-30", "-1e-30"}
        << u"(-\u20661\u200E × 10⁻³⁰\u2069) × \u20661\u200E × 10⁻³⁰\u2069 = 0"_qs;
    // An empty box appears as the 0 it counts for: (4 + 0) × 2 = 8, with the second box, the
    // width, first.
    QTest::newRow("rectangle perimeter with an empty box")
        << Formula::RectanglePerimeter << QStringList{"", "4"} << u"(4 + 0) × 2 = 8"_qs;

    // 22/7 × 1/4 is 11/14, which has no end as a decimal, so three values follow: the single's
    // text, the exact fraction and the value to the hundredth.
    QTest::newRow("circle area of radius one half")
        << Formula::CircleArea << QStringList{"0.5"} << u"22 ÷ 7 × 0.5 × 0.5 = 0.78571427 = 11/14 ≈ 0.79"_qs;
    QTest::newRow("circle perimeter")
        << Formula::CirclePerimeter << QStringList{"7"} << u"22 ÷ 7 × 2 × 7 = 44"_qs;
    QTest::newRow("circle perimeter in extended arabic-indic digits")
        << Formula::CirclePerimeter << QStringList{u"۷"_qs} << u"۲۲ ÷ ۷ × ۲ × ۷ = ۴۴"_qs;
}

// Takes the measurement first and then has it written. The call names no rounding, and the rows
// that end in ≈ 0.79 and = 0.01 hold the text to hundredths.
void TestMeasure::aResultShowsHowItCame()
{
    QFETCH(Formula, formula);
    QFETCH(QStringList, boxes);
    QFETCH(QString, worked);

    const std::vector<std::u16string_view> texts = viewsOf(boxes);
    const std::optional<measure::Measurement> measurement = measure::take(formula, texts);
    QVERIFY(measurement.has_value());
    QCOMPARE(fromU16(measure::workedText(*measurement)), worked);
}

// The spoken sentence has the same numbers in the same order as the worked text, but every sign of
// operation is a word. Numbers stay in digits, in the set of the inputs.
void TestMeasure::aResultIsSpokenAsASentence_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("cylinder volume") << Formula::CylinderVolume << QStringList{"7", "2"}
                                     << u"22 قسمة 7 ضرب 7 ضرب 7 ضرب 2 يساوي 308"_qs;
    QTest::newRow("cylinder lateral area in arabic-indic digits")
        << Formula::CylinderLateralArea << QStringList{u"٧"_qs, u"٢"_qs}
        << u"٢٢ قسمة ٧ ضرب ٢ ضرب ٧ ضرب ٢ يساوي ٨٨"_qs;
    // Both parentheses are read out: without them (3 + 2) × 2 × 4 would sound the same as 3 + 2 ×
    // 2 × 4.
    QTest::newRow("parentheses and a sum, cuboid total area")
        << Formula::CuboidTotalArea << QStringList{"2", "3", "4"}
        << u"فتح قوس 3 زائد 2 إغلاق قوس ضرب 2 ضرب 4 زائد 3 ضرب 2 ضرب 2 يساوي 52"_qs;
    // Squares and cubes have words of their own, so the exponent 2 or 3 is not spoken as a number.
    QTest::newRow("a square, cube lateral area")
        << Formula::CubeLateralArea << QStringList{"3"} << u"3 تربيع ضرب 4 يساوي 36"_qs;
    // 0.125 is exact, and to the hundredth 0.13.
    QTest::newRow("a cube, of an arabic-indic half, rounded")
        << Formula::CubeVolume << QStringList{u"٠٫٥"_qs} << u"٠٫٥ تكعيب يساوي ٠٫١٢٥ يساوي تقريبًا ٠٫١٣"_qs;
    // The sign is a word of the number, never "minus": the written text puts it in parentheses.
    QTest::newRow("negative numbers, square perimeter")
        << Formula::SquarePerimeter << QStringList{u"-٣"_qs} << u"سالب ٣ ضرب ٤ يساوي سالب ١٢"_qs;
    // 22/7 × 0.5 × 0.5 is 11/14, whose single is 0.78571427; -22/7 is -3.142857 as a single.
    QTest::newRow("a fraction read aloud, circle area")
        << Formula::CircleArea << QStringList{"0.5"}
        << u"22 قسمة 7 ضرب 0.5 ضرب 0.5 يساوي 0.78571427 يساوي 11 على 14 يساوي تقريبًا 0.79"_qs;
    // 22/7 × 2 × -1/2 is -22/7. The sign is spoken again before each form of the result: the
    // decimal, the fraction and the rounded value.
    QTest::newRow("a negative fraction, circle perimeter")
        << Formula::CirclePerimeter << QStringList{"-0.5"}
        << u"22 قسمة 7 ضرب 2 ضرب سالب 0.5 يساوي سالب 3.142857 يساوي سالب 22 على 7 يساوي تقريبًا سالب 3.14"_qs;
    // An exponent is a power of ten; -1e-30 × 2e20 × 0 is -0, which is just 0.
    QTest::newRow("numbers with an exponent, cuboid volume")
        << Formula::CuboidVolume << QStringList{"2e20", "-1e-30", "0"}
        << u"سالب 1 ضرب عشرة أس سالب ثلاثون ضرب 2 ضرب عشرة أس عشرون ضرب 0 يساوي 0"_qs;
    // 1e10 is exact as a single and written plainly; its square, 1e20, is written with an exponent.
    QTest::newRow("a result with an exponent in extended arabic-indic digits")
        << Formula::SquareArea << QStringList{u"۱e۱۰"_qs}
        << u"۱۰۰۰۰۰۰۰۰۰۰ تربيع يساوي ۱ ضرب عشرة أس عشرون"_qs;
}

// The optional is checked before it is used, as an input too large would leave it empty. The
// sentence is made from the same kind of measurement as the worked text.
void TestMeasure::aResultIsSpokenAsASentence()
{
    QFETCH(Formula, formula);
    QFETCH(QStringList, boxes);
    QFETCH(QString, spoken);

    const std::vector<std::u16string_view> texts = viewsOf(boxes);
    const std::optional<measure::Measurement> measurement = measure::take(formula, texts);
    QVERIFY(measurement.has_value());
    QCOMPARE(fromU16(measure::spokenText(*measurement)), spoken);
}

// A solution sets the formula in names above the same formula in numbers, then the result. The
// lines column lists only the lines that are not empty, so a line missing from a row is expected
// to be empty.
void TestMeasure::aSolutionIsWrittenInTheResultsDigits_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("inputNames");
    QTest::addColumn<QStringList>("lines");

    // The names stand in the order of the boxes, radius before height; the formula then places
    // each name where that input's number goes.
    const QStringList cylinder{u"نصف قطر القاعدة"_qs, u"الإرتفاع"_qs};
    QTest::newRow("cylinder volume")
        << Formula::CylinderVolume << QStringList{"7", "2"} << u"الحجم"_qs << cylinder
        << QStringList{u"الحجم = 22 ÷ 7 × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع"_qs,
               u"= 22 ÷ 7 × 7 × 7 × 2"_qs, u"= 308"_qs};
    // 22/7 × 1/2 × 1/2 × 2 = 11/7 has no end as a decimal, so fraction, rounded value and its
    // spoken form follow the result. The row before ends at 308, which needs none of them.
    QTest::newRow("cylinder volume of a half radius ends with the book's answer")
        << Formula::CylinderVolume << QStringList{"0.5", "2"} << u"الحجم"_qs << cylinder
        << QStringList{u"الحجم = 22 ÷ 7 × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع"_qs,
               u"= 22 ÷ 7 × 0.5 × 0.5 × 2"_qs, u"= 1.5714285"_qs, u"= 11/7"_qs, u"≈ 1.57"_qs,
               u"تقريبًا 1.57"_qs};
    QTest::newRow("cylinder volume in arabic-indic digits")
        << Formula::CylinderVolume << QStringList{u"٧"_qs, u"٢"_qs} << u"الحجم"_qs << cylinder
        << QStringList{u"الحجم = ٢٢ ÷ ٧ × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع"_qs,
               u"= ٢٢ ÷ ٧ × ٧ × ٧ × ٢"_qs, u"= ٣٠٨"_qs};
    QTest::newRow("circle perimeter in extended arabic-indic digits")
        << Formula::CirclePerimeter << QStringList{u"۷"_qs} << u"المحيط"_qs
        << QStringList{u"طول نصف القطر"_qs}
        << QStringList{u"المحيط = ۲۲ ÷ ۷ × ۲ × طول نصف القطر"_qs, u"= ۲۲ ÷ ۷ × ۲ × ۷"_qs, u"= ۴۴"_qs};
    // The name stands bare in the first line, while the number -3 put in its place needs
    // parentheses in the second.
    QTest::newRow("square area of a negative side, its exponent in western digits")
        << Formula::SquareArea << QStringList{"-3"} << u"المساحة"_qs << QStringList{u"طول أحد الأضلاع"_qs}
        << QStringList{u"المساحة = طول أحد الأضلاع أس 2"_qs, u"= (-3) أس 2"_qs, u"= 9"_qs};
    // The rectangle's perimeter starts from the width, its second box.
    QTest::newRow("mixed digit sets work in western digits")
        << Formula::RectanglePerimeter << QStringList{u"٦"_qs, u"4"_qs} << u"المحيط"_qs
        << QStringList{u"الطول"_qs, u"العرض"_qs}
        << QStringList{u"المحيط = (العرض + الطول) × 2"_qs, u"= (4 + 6) × 2"_qs, u"= 20"_qs};
    // 22/7 × 1/1000 × 1/1000 = 11/3500000, to the hundredth 0.00; the single a tiny number.
    QTest::newRow("circle area of a thousandth, the result with a power of ten")
        << Formula::CircleArea << QStringList{u"٠٫٠٠١"_qs} << u"المساحة"_qs
        << QStringList{u"طول نصف القطر"_qs}
        << QStringList{u"المساحة = ٢٢ ÷ ٧ × طول نصف القطر × طول نصف القطر"_qs, u"= ٢٢ ÷ ٧ × ٠٫٠٠١ × ٠٫٠٠١"_qs,
               u"= \u2066٣٫١٤٢٨٥٧٤\u200E × ١٠⁻⁶\u2069"_qs, u"= ١١/٣٥٠٠٠٠٠"_qs, u"≈ ٠٫٠٠"_qs,
               u"تقريبًا ٠٫٠٠"_qs, u"يساوي ٣٫١٤٢٨٥٧٤ ضرب عشرة أس سالب ستة"_qs};
}

// The name and the input names are handed over as views, like the boxes, so the fetched strings
// have to stay in place until the solution has been made.
void TestMeasure::aSolutionIsWrittenInTheResultsDigits()
{
    QFETCH(Formula, formula);
    QFETCH(QStringList, boxes);
    QFETCH(QString, name);
    QFETCH(QStringList, inputNames);
    QFETCH(QStringList, lines);

    const std::vector<std::u16string_view> texts = viewsOf(boxes);
    const std::vector<std::u16string_view> names = viewsOf(inputNames);
    const std::optional<measure::Measurement> measurement = measure::take(formula, texts);
    QVERIFY(measurement.has_value());
    const measure::Solution solution = measure::solution(*measurement, viewOf(name), names);
    QStringList shown;
    // The order of this list is part of the check: formula, calculation, result, exact value,
    // rounded value, then the two spoken lines. Empty ones are left out, so the rows need not list
    // them.
    for (const std::u16string* line : {&solution.formula, &solution.calculation, &solution.result,
             &solution.exact, &solution.rounded, &solution.roundedSpoken, &solution.resultSpoken})
        if (!line->empty())
            shown << fromU16(*line);
    QCOMPARE(shown, lines);
}

// The exact and rounded columns hold the answer's texts even where the worked calculation does not
// repeat them. The last column gives its closing part and so shows which of them are repeated.
void TestMeasure::theBooksAnswerIsExactThenRounded_data()
{
    QTest::addColumn<Formula>("formula");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<measure::Rounding>("rounding");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("rounded");
    QTest::addColumn<QString>("ending"); // of the worked calculation, from the result on

    using measure::Rounding;
    // 22/7 × 1/2 × 1/2 = 22/28.
    QTest::newRow("circle 0.5: area 11/14, about 0.79")
        << Formula::CircleArea << QStringList{"0.5"} << Rounding::Hundredth << u"11/14"_qs << u"11 على 14"_qs
        << u"0.79"_qs << u"= 0.78571427 = 11/14 ≈ 0.79"_qs;
    // 154 is its own exact value, and the rounded text still writes out two places, 154.00.
    // Neither adds anything, so the calculation ends at the result.
    QTest::newRow("circle 7: area 154, no fraction and no rounding")
        << Formula::CircleArea << QStringList{"7"} << Rounding::Hundredth << u"154"_qs << u"154"_qs
        << u"154.00"_qs << u"= 154"_qs;
    // 22/7 × 1/2 × 1/2 × 2 = 11/7 = 1.571428...
    QTest::newRow("cylinder 0.5 and 2: volume 11/7, about 1.57")
        << Formula::CylinderVolume << QStringList{"0.5", "2"} << Rounding::Hundredth << u"11/7"_qs
        << u"11 على 7"_qs << u"1.57"_qs << u"= 1.5714285 = 11/7 ≈ 1.57"_qs;
    // The same volume as in the row before, 1.571428..., with another rounding: only the last part
    // changes, from 1.57 to 1.571.
    QTest::newRow("cylinder 0.5 and 2 to the thousandth: 1.571")
        << Formula::CylinderVolume << QStringList{"0.5", "2"} << Rounding::Thousandth << u"11/7"_qs
        << u"11 على 7"_qs << u"1.571"_qs << u"= 1.5714285 = 11/7 ≈ 1.571"_qs;
    // The exact value comes from the decimal typed, 1/10 cubed, and not from the single nearest
    // 0.1. It has the same text as the result, so it is not shown a second time.
    QTest::newRow("cube 0.1: volume 0.001, a terminating decimal")
        << Formula::CubeVolume << QStringList{"0.1"} << Rounding::Thousandth << u"0.001"_qs << u"0.001"_qs
        << u"0.001"_qs << u"= 0.001"_qs;
    // The single nearest 1.005 lies below it, and would round down.
    QTest::newRow("rectangle 1.005 × 1: half a hundredth rounds up to 1.01")
        << Formula::RectangleArea << QStringList{"1.005", "1"} << Rounding::Hundredth << u"1.005"_qs
        << u"1.005"_qs << u"1.01"_qs << u"= 1.005 ≈ 1.01"_qs;
    // The tie goes away from zero on both sides: 1.005 becomes 1.01 and -1.005 becomes -1.01, not
    // -1.00.
    QTest::newRow("a negative half rounds away from zero")
        << Formula::RectangleArea << QStringList{"-1.005", "1"} << Rounding::Hundredth << u"-1.005"_qs
        << u"-1.005"_qs << u"-1.01"_qs << u"= -1.005 ≈ -1.01"_qs;
    // 22/7 × 2 × -1/2; -3.142857... to the whole number.
    QTest::newRow("a negative fraction's sign stands before the whole fraction")
        << Formula::CirclePerimeter << QStringList{"-0.5"} << Rounding::Whole << u"-22/7"_qs
        << u"-22 على 7"_qs << u"-3"_qs << u"= -3.142857 = -22/7 ≈ -3"_qs;
    // -0.004 to the hundredth is zero, and its sign goes: 0.00, not -0.00. The exact value keeps
    // its sign.
    QTest::newRow("a negative value that rounds to zero has no sign")
        << Formula::SquarePerimeter << QStringList{"-0.001"} << Rounding::Hundredth << u"-0.004"_qs
        << u"-0.004"_qs << u"0.00"_qs << u"= -0.004 ≈ 0.00"_qs;
    // 22/7 × 250 × 250 = 1375000/7 = 196428.571428...; the nearest single is 196428.578125.
    QTest::newRow("an exponent input is the decimal it writes")
        << Formula::CircleArea << QStringList{"2.5e2"} << Rounding::Hundredth << u"1375000/7"_qs
        << u"1375000 على 7"_qs << u"196428.57"_qs << u"= 196428.58 = 1375000/7 ≈ 196428.57"_qs;
    // 1e-06 × 4 is written with an exponent, its exact value plainly.
    QTest::newRow("a small exponent input")
        << Formula::SquarePerimeter << QStringList{"1e-6"} << Rounding::Thousandth << u"0.000004"_qs
        << u"0.000004"_qs << u"0.000"_qs << u"= \u20664\u200E × 10⁻⁶\u2069 = 0.000004 ≈ 0.000"_qs;
    // (200001/2)³ = 8000120000600001/8: sixteen digits over the odd numerator.
    QTest::newRow("too large for an exact value: no exact and no rounded")
        << Formula::CubeVolume << QStringList{"100000.5"} << Rounding::Hundredth << QString() << QString()
        << QString() << u"= 1000015000000000"_qs;
    // The digits of both parts of the fraction and the decimal separator change with the set,
    // while the slash and the signs = and ≈ stay the same.
    QTest::newRow("arabic-indic digits and separator")
        << Formula::CircleArea << QStringList{u"٠٫٥"_qs} << Rounding::Hundredth << u"١١/١٤"_qs
        << u"١١ على ١٤"_qs << u"٠٫٧٩"_qs << u"= ٠٫٧٨٥٧١٤٢٧ = ١١/١٤ ≈ ٠٫٧٩"_qs;
    // 0.5² × 6 = 1.5, to the hundredth as a book writes it.
    QTest::newRow("extended arabic-indic digits, the places written out")
        << Formula::CubeTotalArea << QStringList{u"۰٫۵"_qs} << Rounding::Hundredth << u"۱٫۵"_qs << u"۱٫۵"_qs
        << u"۱٫۵۰"_qs << u"= ۱٫۵"_qs;
}

// Checks the answer's texts first, then its flags against the ending of the worked calculation, so
// that the flags and the text shown cannot drift apart.
void TestMeasure::theBooksAnswerIsExactThenRounded()
{
    QFETCH(Formula, formula);
    QFETCH(QStringList, boxes);
    QFETCH(measure::Rounding, rounding);
    QFETCH(QString, exact);
    QFETCH(QString, spoken);
    QFETCH(QString, rounded);
    QFETCH(QString, ending);

    const std::vector<std::u16string_view> texts = viewsOf(boxes);
    const std::optional<measure::Measurement> measurement = measure::take(formula, texts);
    QVERIFY(measurement.has_value());
    const measure::Answer answer = measure::answer(*measurement, rounding);
    QCOMPARE(fromU16(answer.exact), exact);
    QCOMPARE(fromU16(answer.exactSpoken), spoken);
    QCOMPARE(fromU16(answer.rounded), rounded);
    // An exact value exists in precisely the rows that expect a text for it; the cube of 100000.5
    // is the one without.
    QCOMPARE(measure::exactValue(*measurement).has_value(), !exact.isEmpty());
    // A fraction's parts are what stands either side of its slash, and only a fraction has them;
    // its sign is the whole fraction's, on neither part.
    const QStringList parts = QString(exact).remove(QRegularExpression(u"^-"_qs)).split(u'/');
    // "-22/7" loses its sign and splits into 22 and 7. "154" and "1.005" have no slash and give
    // one piece, so both parts are expected to be empty.
    QCOMPARE(fromU16(answer.numerator), parts.size() == 2 ? parts[0] : QString());
    QCOMPARE(fromU16(answer.denominator), parts.size() == 2 ? parts[1] : QString());

    const QString worked = fromU16(measure::workedText(*measurement, rounding));
    QVERIFY2(worked.endsWith(u' ' + ending), qPrintable(worked));
    // The ending starts with its first equals sign, which has no space before it and so is not
    // counted. "= 0.78571427 = 11/14 ≈ 0.79" counts one, so the exact value differs; "= 154"
    // counts none.
    QCOMPARE(answer.exactDiffers, ending.count(u" = "_qs) == 1);
    QCOMPARE(answer.roundedDiffers, ending.contains(u'≈'));
}

// The expected value is an optional: it is empty while no box holds a number, which is not the
// same as western digits.
void TestMeasure::boxesThatHoldNumbersAgreeOnTheDigitsOfAResult_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<std::optional<Digits>>("digits");

    QTest::newRow("western") << QStringList{"7", "2"} << std::optional(Digits::Western);
    QTest::newRow("arabic-indic") << QStringList{u"٧"_qs, u"٢٫٥"_qs} << std::optional(Digits::ArabicIndic);
    // Two of the three boxes have no digits and are passed over, so the one that holds a number
    // decides the set.
    QTest::newRow("empty boxes and words do not count")
        << QStringList{"", "abc", u"۷"_qs} << std::optional(Digits::ExtendedArabicIndic);
    QTest::newRow("mixed sets are western") << QStringList{u"٧"_qs, "2"} << std::optional(Digits::Western);
    // No set is named here, whereas a measurement with empty boxes still writes its 0 in western
    // digits.
    QTest::newRow("no number yet") << QStringList{"", "abc"} << std::optional<Digits>();
}

// Reads the boxes one by one and hands over the readings. Boxes without a number are passed on as
// well, so that it is commonDigits that has to leave them out.
void TestMeasure::boxesThatHoldNumbersAgreeOnTheDigitsOfAResult()
{
    QFETCH(QStringList, boxes);
    QFETCH(std::optional<Digits>, digits);

    std::vector<measure::Reading> readings;
    for (const QString& box : boxes)
        readings.push_back(measure::readNumber(viewOf(box)));
    QCOMPARE(measure::commonDigits(readings), digits);
}

// Runs the tests without creating an application object: they touch only strings and numbers, no
// window and no event loop. A test added here that needs either has to change this line too.
QTEST_APPLESS_MAIN(TestMeasure)

#include "test_measure.moc"
