// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, one JSON object a line, what the arithmetic makes of a broad table of inputs: typed
// texts as read (the double's bits, the digit set), values as written in each digit set, every
// formula's click on many boxes (the singles stored, the result's bits, its text, the worked
// calculation, and the click's record as the page takes it, to each rounding) and the formulas'
// texts. Built for the desktop and for WebAssembly, the two must print the same, byte for byte;
// measure_js_test.mjs replays the clicks and formula texts through the page's loader. Random rows come from
// std::mt19937's raw output, which every C++ library gives alike.
#include "click_json.h"
#include "decimal.h"
#include "exercise.h"
#include "json_string.h"
#include "measure.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using measure::Digits;
using measure::Formula;

using filonas::jsonString;
using measure::decimal::bitCast;

// The comma test looks at the length of what is built so far: only the opening bracket stands
// there before the first text, so no comma goes in front of it, and an empty list comes out as [].
std::string json(const std::vector<std::u16string>& texts)
{
    std::string out = "[";
    for (const std::u16string& text : texts)
        out += (out.size() > 1 ? "," : "") + jsonString(text);
    return out + "]";
}

// Prints raw bits as a quoted string of fixed width, two digits a byte and padded with zeros, so
// the 32-bit value 1 becomes "00000001" and a 64-bit one takes 16 digits.
template <typename Bits> std::string hex(Bits bits)
{
    // The longest text is 16 digits, two quotes and the terminator, 19 characters in all.
    char text[24];
    std::snprintf(text, sizeof text, "\"%0*llx\"", static_cast<int>(2 * sizeof bits),
        static_cast<unsigned long long>(bits));
    return text;
}

// The unsigned integer from bitCast matches the template exactly, which beats a conversion back to
// float, so this call doesn't recurse. Going by bits also keeps 0 and -0 apart and shows which NaN
// it is.
std::string hex(float value) { return hex(bitCast<std::uint32_t>(value)); }
std::string hex(double value) { return hex(bitCast<std::uint64_t>(value)); }

void line(const std::string& text) { std::printf("%s\n", text.c_str()); }

// Widens char by char without decoding, which is right only for ASCII. The caller here passes
// digits and a full stop.
std::u16string ascii(std::string_view text) { return {text.begin(), text.end()}; }

// What students type, as the README shows it, and the awkward texts the reader must get right.
std::vector<std::u16string> typedTexts()
{
    // Several entries come in pairs around a rounding limit. 9007199254740993 lies halfway between
    // two doubles and ties to ...992, while the same number with .0000000001 added must go up to
    // ...994. Likewise 3.4028235e38 still rounds to the largest single, and 3.4028236e38 is beyond
    // it.
    std::vector<std::u16string> texts = {u"12", u"١٢", u"۱۲", u"-2.5", u"−٢٫٥", u"-2,5", u"١٬٢٥٠", u".5",
        u"٫٥", u"3e2", u"3E+2", u"5abc", u"5e", u"5e+", u"5 6", u"", u"abc", u"-", u".", u"٢e٣", u"1,000",
        u"0.1", u"7", u"٧", u"۷", u"22", u"0.5", u"-3", u"1e39", u"-1e39", u"3.4028235e38", u"3.4028236e38",
        u"1e309", u"-1e400", u"1e-400", u"0e99999", u"4.9e-324", u"2.4703282292062327e-324",
        u"2.4703282292062328e-324", u"2.2250738585072011e-308", u"1.7976931348623157e308",
        u"1.7976931348623158e308", u"9007199254740993", u"9007199254740993.0000000001",
        u"0.000000000000000000001234", u"1234567890123456789012345678901234567890", u"\u200F١٢٬٣٤٥٫٦",
        u"  5 cm", u"\u00A0\u2007\u200B\u3000 8", u"\u202B٩\u202C٫\u2066٥\u2069", u"1e99999999999999999999",
        u"-1e-99999999999999999999", u"7.038531e-26", u"7.0385307e-26", u"\xD800", u"5\xDC00",
        u"\U0001F600"
        u"3",
        u"+.5e-3", u"١٢e-٣", u"1\u066C\u066C2", u"\u066C12", u"12\u066C"};
    // The last digit, a thousand places on, breaks the tie described above, so a reader that drops
    // far digits gives a different double.
    texts.push_back(u"9007199254740993." + std::u16string(1000, u'0') + u"1");
    texts.push_back(u"1." + std::u16string(900, u'0') + u"5");
    texts.push_back(std::u16string(2000, u'9'));
    // The 2000 zeros and the exponent cancel, so the value is exactly 1 although the digits alone
    // would overflow a double.
    texts.push_back(u"1" + std::u16string(2000, u'0') + u"e-2000");
    texts.push_back(u"0." + std::u16string(2000, u'0') + u"1");
    return texts;
}

// One engine with a fixed seed feeds every random row. Adding, dropping or reordering a draw
// therefore changes the random rows printed after it.
class Random {
public:
    // The engine's result type may be wider than 32 bits on some platforms, though its values are
    // not, so the cast loses nothing.
    std::uint32_t next() { return static_cast<std::uint32_t>(m_engine()); }
    // Gives 0 to bound - 1. The bound must not be zero, as the remainder would be undefined.
    std::uint32_t below(std::uint32_t bound) { return next() % bound; }

    // A short text of the pieces a box may hold, and a few it may not.
    std::u16string text()
    {
        static constexpr std::u16string_view kPieces[] = {u"0", u"1", u"2", u"5", u"7", u"9", u"٠", u"٣",
            u"٧", u"٩", u"۰", u"۴", u"۹", u".", u",", u"٫", u"٬", u"-", u"+", u"−", u"e", u"E", u" ",
            u"\u200F", u"\u00A0", u"x", u"\xD800", u"00", u"999999999", u"e-40", u"e38", u"e-320"};
        std::u16string text;
        // The count is drawn once, before the pieces: 0 to 11 of them, so an empty text can come
        // up, and some pieces are several characters long.
        for (std::uint32_t i = below(12); i > 0; --i)
            text += kPieces[below(static_cast<std::uint32_t>(std::size(kPieces)))];
        return text;
    }

    // Takes any 32 bits as a single, so infinities, NaNs and subnormals turn up beside ordinary
    // numbers.
    float single() { return bitCast<float>(next()); }

private:
    std::mt19937 m_engine{20260101};
};

// The order matters twice: it is the order of the texts in a "write" row, and main picks a set by
// its index here.
constexpr std::array<Digits, 3> kDigitSets
    = {Digits::Western, Digits::ArabicIndic, Digits::ExtendedArabicIndic};

void printReading(std::u16string_view text)
{
    const measure::Reading reading = measure::readNumber(text);
    // The value is printed as a double and again narrowed to a single, so a slip in either
    // rounding shows. For 0.1 these are 3fb999999999999a and 3dcccccd.
    line("{\"read\":" + jsonString(text) + ",\"value\":" + hex(reading.value)
        + ",\"single\":" + hex(static_cast<float>(reading.value))
        + ",\"digits\":" + std::to_string(static_cast<int>(reading.digits))
        + ",\"hasDigits\":" + (reading.hasDigits ? "true" : "false") + "}");
}

void printWriting(float value)
{
    std::vector<std::u16string> texts;
    for (const Digits digits : kDigitSets)
        texts.push_back(measure::numberText(value, digits));
    line("{\"write\":" + hex(value) + ",\"texts\":" + json(texts) + "}");
}

// The click worked to each rounding as the page takes it, its boxes and its solution named as on
// a cylinder's screen, whatever the formula.
std::string clicksOf(Formula formula, const std::vector<std::u16string_view>& views)
{
    static constexpr std::u16string_view kInputNames[] = {u"نصف قطر القاعدة", u"الإرتفاع", u"x"};
    std::string out = "[";
    for (int places = 0; places <= 3; ++places) {
        const auto rounding = static_cast<measure::Rounding>(places);
        const measure::Click click = measure::work(formula, views, u"الحجم", kInputNames, rounding);
        if (places > 0)
            out += ',';
        filonas::appendClickJson(out, click, kInputNames, views);
    }
    return out + "]";
}

void printClick(Formula formula, const std::vector<std::u16string>& boxes)
{
    const std::vector<std::u16string_view> views(boxes.begin(), boxes.end());
    std::string row
        = "{\"calculate\":" + std::to_string(static_cast<int>(formula)) + ",\"inputs\":" + json(boxes);
    if (const std::optional<measure::Measurement> measurement = measure::take(formula, views)) {
        const auto count = static_cast<std::size_t>(measure::inputCount(formula));
        std::string stored = "[";
        for (std::size_t i = 0; i < count; ++i)
            stored += (i > 0 ? "," : "") + hex(measurement->inputs[i]);
        const std::span<const float> inputs(measurement->inputs.data(), count);
        row += ",\"stored\":" + stored + "],\"evaluated\":" + hex(measure::evaluate(formula, inputs))
            + ",\"value\":" + hex(measurement->result)
            + ",\"result\":" + jsonString(measure::boxText(measurement->result, measurement->digits))
            + ",\"worked\":" + jsonString(measure::workedText(*measurement));
    } else {
        row += ",\"result\":null";
    }
    row += ",\"clicks\":" + clicksOf(formula, views) + "}";
    line(row);
}

void printFormulaText(
    Formula formula, const std::u16string& name, const std::vector<std::u16string>& inputNames)
{
    const std::vector<std::u16string_view> views(inputNames.begin(), inputNames.end());
    line("{\"formula\":" + std::to_string(static_cast<int>(formula)) + ",\"name\":" + jsonString(name)
        + ",\"inputNames\":" + json(inputNames)
        + ",\"text\":" + jsonString(measure::formulaText(formula, name, views)) + "}");
}

} // namespace

// An exercise a seed sets, its sentence, and the verdicts on answers: the same in every browser
// as natively is what lets a teacher's link set the same exercise for the whole class.
void printExercise(Formula formula, std::uint32_t seed, measure::Rounding rounding,
    const std::vector<std::u16string>& answers)
{
    const measure::Exercise exercise
        = measure::exercise(formula, seed, rounding, measure::Unit::Centimetre, measure::Digits::ArabicIndic);
    const measure::Answer book = measure::answer(measure::measurementOf(exercise), rounding);
    std::vector<std::u16string> all = answers;
    all.insert(all.end(), {book.exact, book.rounded, book.exact + u" سم", book.rounded + u" سم³"});
    std::string row = "{\"exercise\":" + std::to_string(static_cast<int>(formula)) + ",\"seed\":"
        + std::to_string(seed) + ",\"rounding\":" + std::to_string(static_cast<int>(rounding)) + ",\"text\":"
        + jsonString(measure::exerciseText(exercise)) + ",\"answers\":" + json(all) + ",\"verdicts\":[";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const measure::Verdict verdict = measure::check(exercise, measure::readAnswer(all[i]));
        row += (i ? "," : "") + jsonString(measure::verdictText(exercise, verdict));
    }
    line(row + "]}");
}

int main()
{
    Random random;
    const std::vector<std::u16string> typed = typedTexts();

    for (const std::u16string& text : typed)
        printReading(text);
    for (int i = 0; i < 3000; ++i)
        printReading(random.text());

    const std::uint32_t awkwardSingles[] = {0x00000000, 0x80000000, 0x00000001, 0x007fffff, 0x00800000,
        0x3dcccccd, 0x3f800000, 0x4b800000, 0x4b800001, 0x5a0e1bca, 0x7f7fffff, 0xff7fffff, 0x15ae43fd,
        0x95ae43fd, 0x7f800000, 0xff800000, 0x7fc00000, 0xffc00000};
    for (const std::uint32_t bits : awkwardSingles)
        printWriting(bitCast<float>(bits));
    for (int power = -45; power <= 38; ++power)
        printWriting(static_cast<float>(
            measure::readNumber(u"1e" + measure::numberText(static_cast<float>(power))).value));
    for (int i = 0; i < 3000; ++i)
        printWriting(random.single());

    for (int f = 0; f < measure::kFormulaCount; ++f) {
        const auto formula = static_cast<Formula>(f);
        const std::vector<std::vector<std::u16string>> boxes = {{u"7", u"2", u"3"}, {u"٧", u"٢", u"٣"},
            {u"۷", u"۲", u"۳"}, {u"7", u"٢", u"3"}, {u"", u"", u""}, {u"0.1", u"0.2", u"0.3"}, {u"0.5"},
            {u"-3", u"-4", u"5"}, {u"5abc", u"abc", u"1e"}, {u"1e39", u"1", u"1"}, {u"1", u"1e39", u"1"},
            {u"1e19", u"1e19", u"1e19"}, {u"1e-30", u"1e-30", u"1e-30"}, {u"3.4028235e38", u"2", u"1"},
            {u"1.8446743e19", u"1.8446743e19", u"1"}, {u"22", u"7", u"1"}, {u"12", u"1e39"}, {},
            {u"2", u"3", u"4", u"1e39"}, {u"0.5", u"2", u"0.25"}, {u"1.005", u"1", u"-1.005"},
            {u"٠٫٥", u"٢", u"٠٫١"}, {u"2.5e2", u"1e-6", u"7"}, {u"100000.5", u"0.001", u"3"},
            {u"-0.001", u"0.015", u"1e-38"}};
        for (const std::vector<std::u16string>& row : boxes)
            printClick(formula, row);
        for (const std::u16string& text : typed)
            printClick(formula, {text, u"2", text});
        for (int i = 0; i < 300; ++i)
            printClick(formula, {random.text(), random.text(), random.text()});
        for (int i = 0; i < 300; ++i) {
            std::vector<std::u16string> row;
            for (int box = 0; box < 3; ++box) {
                // Numbers as a student types them, or any single written out, in any digit set;
                // one draw a statement, as the order within an expression is the compiler's.
                const std::uint32_t whole = random.below(100000);
                const std::uint32_t fraction = random.below(1000);
                const std::u16string typed = ascii(std::to_string(whole) + "." + std::to_string(fraction));
                const float value = random.below(3) == 0
                    ? random.single()
                    : static_cast<float>(measure::readNumber(typed).value);
                row.push_back(measure::numberText(value, kDigitSets[random.below(3)]));
            }
            printClick(formula, row);
        }
    }

    for (int f = 0; f < measure::kFormulaCount; ++f) {
        for (std::uint32_t seed : {0u, 1u, 42u, 4294967295u}) {
            for (int rounding = 0; rounding < 4; ++rounding) {
                std::vector<std::u16string> answers = {u"", u"١١/١٤ سم²", u"1964 2/7", u"6160 سم مكعب"};
                for (int i = 0; i < 5; ++i)
                    answers.push_back(random.text());
                printExercise(
                    static_cast<Formula>(f), seed, static_cast<measure::Rounding>(rounding), answers);
            }
        }
    }

    const std::vector<std::u16string> names = {u"طول القاعدة", u"عرض القاعدة", u"الإرتفاع"};
    for (int f = 0; f < measure::kFormulaCount; ++f) {
        const auto formula = static_cast<Formula>(f);
        printFormulaText(formula, u"الحجم", names);
        printFormulaText(formula, u"", {});
        printFormulaText(formula, u"A\xD800",
            {u"\xDC00"
             u"x",
                u"b", u"c", u"d"});
    }
    return 0;
}
