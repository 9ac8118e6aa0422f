// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// تمرين: setting an exercise from a seed, reading the student's answer and naming its mistake.
// Every value compared here is an exact fraction: an answer is a rounding of a value when it
// lies within half a unit of its last place of it, and π as a calculator's key lies between two
// fractions that hold it, so that no floating point decides a verdict.
#include "exercise.h"

#include "characters.h"
#include "decimal.h"
#include "in_digits.h"
#include "walk.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <span>

namespace measure {
namespace {

// 128 bits hold every product compared here: the lengths are at most 30, an answer at most 15
// digits, and π is bounded by fractions of 16 digits. Only adding, multiplying and comparing are done
// in them, which WebAssembly does in a few instructions; a 128-bit division is a routine of a
// kilobyte that every visitor of the page would fetch.
__extension__ typedef __int128 Wide;

constexpr Wide kInt64Max = std::numeric_limits<std::int64_t>::max();

// A fraction for comparing, the sign on the numerator; reduced where both parts fit in 64 bits,
// which the values worked from an exercise's lengths always do.
class Ratio {
public:
    explicit Ratio(int whole = 0)
        : m_numerator(whole)
    {
    }

    static Ratio of(Wide numerator, Wide denominator)
    {
        if (denominator < 0) {
            numerator = -numerator;
            denominator = -denominator;
        }
        if (numerator >= -kInt64Max && numerator <= kInt64Max && denominator <= kInt64Max) {
            const std::int64_t divisor
                = std::gcd(static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator));
            if (divisor > 1) {
                numerator = static_cast<std::int64_t>(numerator) / divisor;
                denominator = static_cast<std::int64_t>(denominator) / divisor;
            }
        }
        Ratio ratio;
        ratio.m_numerator = numerator;
        ratio.m_denominator = denominator;
        return ratio;
    }

    Wide numerator() const { return m_numerator; }
    Wide denominator() const { return m_denominator; }

    friend Ratio operator+(const Ratio& a, const Ratio& b)
    {
        return of(a.m_numerator * b.m_denominator + b.m_numerator * a.m_denominator,
            a.m_denominator * b.m_denominator);
    }
    friend Ratio operator*(const Ratio& a, const Ratio& b)
    {
        return of(a.m_numerator * b.m_numerator, a.m_denominator * b.m_denominator);
    }
    friend Ratio operator/(const Ratio& a, const Ratio& b)
    {
        return of(a.m_numerator * b.m_denominator, a.m_denominator * b.m_numerator);
    }
    friend Ratio power(const Ratio& base, int exponent)
    {
        Ratio value(1);
        for (int i = 0; i < exponent; ++i)
            value = value * base;
        return value;
    }
    friend bool operator==(const Ratio& a, const Ratio& b)
    {
        return a.m_numerator * b.m_denominator == b.m_numerator * a.m_denominator;
    }
    friend bool operator<(const Ratio& a, const Ratio& b)
    {
        return a.m_numerator * b.m_denominator < b.m_numerator * a.m_denominator;
    }
    friend bool operator<=(const Ratio& a, const Ratio& b) { return !(b < a); }

private:
    Wide m_numerator = 0;
    Wide m_denominator = 1;
};

std::int64_t tenTo(int places)
{
    std::int64_t value = 1;
    for (int i = 0; i < places; ++i)
        value *= 10;
    return value;
}

// Whether units / 10^places is a rounding of every value from low to high, half away from zero:
// each lies within half a unit of its last place of it.
bool roundsTo(Wide units, int places, const Ratio& low, const Ratio& high)
{
    const Wide scale = 2 * static_cast<Wide>(tenTo(places));
    return Ratio::of(2 * units - 1, scale) <= low && high < Ratio::of(2 * units + 1, scale);
}

// The answer as a whole number of units of the places (0.79 at 2 places is 79); none where it
// takes more places than that.
std::optional<Wide> unitsAt(const StudentAnswer& answer, int places)
{
    const std::int64_t scale = tenTo(places);
    if (scale % answer.value.denominator != 0)
        return std::nullopt;
    return static_cast<Wide>(answer.value.numerator) * (scale / answer.value.denominator);
}

int placesOf(Rounding rounding) { return static_cast<int>(rounding); }

bool usesPi(Formula formula)
{
    const std::span<const Term> written = terms(formula);
    return std::any_of(written.begin(), written.end(),
        [](const Term& term) { return term.kind == TermKind::Number && term.value == 22; });
}

// A formula's value on the exercise's lengths, on terms as written or as a mistake rewrites them.
Ratio valueOf(std::span<const Term> written, const Exercise& exercise, int radiusTimes = 1)
{
    std::array<Ratio, 3> lengths;
    for (std::size_t i = 0; i < lengths.size(); ++i)
        lengths[i] = Ratio::of(exercise.halves[i] * (i == 0 ? radiusTimes : 1), 2);
    return Walk<Ratio>(written, lengths).sum();
}

// Terms as a mistake rewrites them, in room enough for the longest formula.
class Rewritten {
public:
    // The terms with a pattern replaced wherever it stands; what would not fit is left out.
    Rewritten(std::span<const Term> written, std::span<const Term> pattern, std::span<const Term> replacement)
    {
        for (std::size_t i = 0; i < written.size();) {
            const bool here = i + pattern.size() <= written.size()
                && std::equal(pattern.begin(), pattern.end(),
                    written.begin() + static_cast<std::ptrdiff_t>(i),
                    [](const Term& a, const Term& b) { return a.kind == b.kind && a.value == b.value; });
            if (here) {
                for (const Term& term : replacement)
                    put(term);
                i += pattern.size();
            } else {
                put(written[i++]);
            }
        }
    }

    std::span<const Term> terms() const { return {m_terms.data(), m_count}; }

private:
    void put(const Term& term)
    {
        if (m_count < m_terms.size())
            m_terms[m_count++] = term;
    }

    std::array<Term, 32> m_terms{};
    std::size_t m_count = 0;
};

constexpr Term kRadius{TermKind::Input, 0};
constexpr Term kRadiusSquared[] = {kRadius, {TermKind::Times}, kRadius};

// The formula measuring the other of a solid's two areas, or the figure's other measure.
std::optional<Formula> otherMeasure(Formula formula)
{
    switch (formula) {
    case Formula::CuboidLateralArea:
        return Formula::CuboidTotalArea;
    case Formula::CuboidTotalArea:
        return Formula::CuboidLateralArea;
    case Formula::CubeLateralArea:
        return Formula::CubeTotalArea;
    case Formula::CubeTotalArea:
        return Formula::CubeLateralArea;
    case Formula::CylinderLateralArea:
        return Formula::CylinderTotalArea;
    case Formula::CylinderTotalArea:
        return Formula::CylinderLateralArea;
    case Formula::SquareArea:
        return Formula::SquarePerimeter;
    case Formula::SquarePerimeter:
        return Formula::SquareArea;
    case Formula::RectangleArea:
        return Formula::RectanglePerimeter;
    case Formula::RectanglePerimeter:
        return Formula::RectangleArea;
    case Formula::CircleArea:
        return Formula::CirclePerimeter;
    case Formula::CirclePerimeter:
        return Formula::CircleArea;
    case Formula::CuboidVolume:
    case Formula::CubeVolume:
    case Formula::CylinderVolume:
        break;
    }
    return std::nullopt;
}

// Lengths as books choose them: whole numbers mostly, now and then a half, 1 to 30.
int drawLength(SplitMix& draw)
{
    return draw.below(4) == 0 ? 2 * (1 + draw.below(29)) + 1 : 2 * (1 + draw.below(30));
}

// Radii that make 22/7 cancel: multiples of 7 and of 3.5, in halves.
constexpr int kBookRadii[] = {14, 28, 42, 56, 7, 21, 35, 49};

int drawRadius(SplitMix& draw) { return draw.below(5) < 3 ? kBookRadii[draw.below(8)] : drawLength(draw); }

Ratio exactOf(const Exercise& exercise) { return valueOf(terms(exercise.formula), exercise); }

struct Worded {
    std::u16string_view shape;
    std::array<std::u16string_view, 3> lengths; // what each box's length is called, T1's first
    std::u16string_view find; // what is asked for
};

// Each formula's exercise as a book words it, the lengths named as the screen's boxes stand.
Worded wordedOf(Formula formula)
{
    constexpr std::array<std::u16string_view, 3> cuboid{u"طوله", u"عرضه", u"ارتفاعه"};
    constexpr std::array<std::u16string_view, 3> cube{u"طول حرفه"};
    constexpr std::array<std::u16string_view, 3> cylinder{u"طول نصف قطر قاعدتها", u"ارتفاعها"};
    constexpr std::array<std::u16string_view, 3> square{u"طول ضلعه"};
    constexpr std::array<std::u16string_view, 3> rectangle{u"طوله", u"عرضه"};
    constexpr std::array<std::u16string_view, 3> circle{u"طول نصف قطرها"};
    switch (formula) {
    case Formula::CuboidVolume:
        return {u"متوازي مستطيلات", cuboid, u"حجمه"};
    case Formula::CuboidLateralArea:
        return {u"متوازي مستطيلات", cuboid, u"مساحته الجانبية"};
    case Formula::CuboidTotalArea:
        return {u"متوازي مستطيلات", cuboid, u"مساحته الكلية"};
    case Formula::CubeVolume:
        return {u"مكعب", cube, u"حجمه"};
    case Formula::CubeLateralArea:
        return {u"مكعب", cube, u"مساحته الجانبية"};
    case Formula::CubeTotalArea:
        return {u"مكعب", cube, u"مساحته الكلية"};
    case Formula::CylinderVolume:
        return {u"أسطوانة", cylinder, u"حجمها"};
    case Formula::CylinderLateralArea:
        return {u"أسطوانة", cylinder, u"مساحتها الجانبية"};
    case Formula::CylinderTotalArea:
        return {u"أسطوانة", cylinder, u"مساحتها الكلية"};
    case Formula::SquareArea:
        return {u"مربع", square, u"مساحته"};
    case Formula::SquarePerimeter:
        return {u"مربع", square, u"محيطه"};
    case Formula::RectangleArea:
        return {u"مستطيل", rectangle, u"مساحته"};
    case Formula::RectanglePerimeter:
        return {u"مستطيل", rectangle, u"محيطه"};
    case Formula::CircleArea:
        return {u"دائرة", circle, u"مساحتها"};
    case Formula::CirclePerimeter:
        return {u"دائرة", circle, u"محيطها"};
    }
    return {};
}

// What a quantity is called where a verdict names it.
std::u16string_view quantityName(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Volume:
        return u"الحجم";
    case Quantity::LateralArea:
        return u"المساحة الجانبية";
    case Quantity::TotalArea:
        return u"المساحة الكلية";
    case Quantity::Area:
        return u"المساحة";
    case Quantity::Perimeter:
        return u"المحيط";
    }
    return {};
}

std::u16string_view roundingWords(Rounding rounding)
{
    static constexpr std::u16string_view kWords[]
        = {u"لأقرب عدد صحيح", u"لأقرب جزء من عشرة", u"لأقرب جزء من مائة", u"لأقرب جزء من ألف"};
    return kWords[placesOf(rounding)];
}

struct UnitName {
    std::u16string_view text;
    Unit unit;
};

// The names a student may give a unit by, each longer one before any it begins with.
constexpr UnitName kUnitNames[] = {
    {u"مليمتر", Unit::Millimetre},
    {u"سنتيمتر", Unit::Centimetre},
    {u"كيلومتر", Unit::Kilometre},
    {u"متر", Unit::Metre},
    {u"مم", Unit::Millimetre},
    {u"سم", Unit::Centimetre},
    {u"كم", Unit::Kilometre},
    {u"م", Unit::Metre},
    {u"mm", Unit::Millimetre},
    {u"cm", Unit::Centimetre},
    {u"km", Unit::Kilometre},
    {u"m", Unit::Metre},
};

constexpr std::u16string_view kShortUnits[] = {u"مم", u"سم", u"م", u"كم"};

// A Latin letter as its small one: "CM3" is a unit as "cm3" is.
char16_t smallLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Takes the word here, stepping over direction marks as everywhere; leaves the cursor where it
// was when the word is not there.
bool take(Cursor& cursor, std::u16string_view word)
{
    const std::size_t start = cursor.position();
    for (const char16_t c : word) {
        if (smallLetter(cursor.peek()) != c) {
            cursor.goBackTo(start);
            return false;
        }
        cursor.advance();
    }
    return true;
}

// A unit after the number: its name, then perhaps its power as a raised digit, a digit, a caret
// and a digit, or a word.
bool readUnit(Cursor& cursor, StudentAnswer& answer)
{
    const auto name = std::find_if(std::begin(kUnitNames), std::end(kUnitNames),
        [&](const UnitName& one) { return take(cursor, one.text); });
    if (name == std::end(kUnitNames))
        return false;
    answer.hasUnit = true;
    answer.unit = name->unit;
    answer.unitPower = 1;
    cursor.skipBlanks();
    if (take(cursor, u"²") || take(cursor, u"مربع")) {
        answer.unitPower = 2;
    } else if (take(cursor, u"³") || take(cursor, u"مكعب")) {
        answer.unitPower = 3;
    } else {
        take(cursor, u"^");
        const Digit digit = digitOf(cursor.peek());
        if (digit.value >= 0) {
            answer.unitPower = digit.value;
            cursor.advance();
        }
    }
    return true;
}

// A run of digits as a whole number; more than the answer may hold makes it too long.
struct Whole {
    std::int64_t value = 0;
    int count = 0;
};

constexpr int kLongestNumber = 15;

Whole readWhole(Cursor& cursor)
{
    Whole whole;
    readDigits(cursor, [&](Digit digit) {
        if (whole.count++ < kLongestNumber + 1)
            whole.value = whole.value * 10 + digit.value;
    });
    return whole;
}

bool isFractionBar(char16_t c) { return c == u'/' || c == u'\u2044' || c == u'\u2215'; }

// The blanks after the number or its unit, and a full stop among them, as a student ends an
// answer written out as a sentence: "٧٥٤٫٢٩ سم²."
void skipFullStop(Cursor& cursor)
{
    cursor.skipBlanks();
    if (cursor.peek() == u'.') {
        cursor.advance();
        cursor.skipBlanks();
    }
}

} // namespace

std::uint64_t SplitMix::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

int SplitMix::below(int count)
{
    const auto range = static_cast<std::uint64_t>(count);
    // The largest multiple of the range that 64 bits hold; draws at or past it are drawn again.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % range);
    std::uint64_t value = next();
    while (value >= limit)
        value = next();
    return static_cast<int>(value % range);
}

std::u16string unitText(Unit unit, int power)
{
    std::u16string text(kShortUnits[static_cast<int>(unit)]);
    if (power == 2)
        text += u'²';
    else if (power == 3)
        text += u'³';
    return text;
}

Exercise exercise(Formula formula, std::uint32_t seed, Rounding rounding, Unit unit, Digits digits)
{
    Exercise set{formula, {}, rounding, unit, digits};
    SplitMix draw((std::uint64_t{seed} << 8) | static_cast<std::uint64_t>(formula));
    const bool pi = usesPi(formula);
    const bool lengthAndWidth = formula == Formula::CuboidVolume || formula == Formula::CuboidLateralArea
        || formula == Formula::CuboidTotalArea || formula == Formula::RectangleArea
        || formula == Formula::RectanglePerimeter;
    // About a third not whole, their radii seldom a multiple of 7 so that 22/7 leaves a fraction;
    // where the rounding chosen cannot hold any other answer, whole after all.
    const bool whole = draw.below(3) != 0;
    constexpr int kTries = 64;
    for (int attempt = 0; attempt < 2 * kTries; ++attempt) {
        const int count = inputCount(formula);
        for (int i = 0; i < count; ++i)
            set.halves[static_cast<std::size_t>(i)]
                = i == 0 && pi && whole ? drawRadius(draw) : drawLength(draw);
        // A book's length is longer than its width, and not many times over.
        if (lengthAndWidth) {
            if (set.halves[0] < set.halves[1])
                std::swap(set.halves[0], set.halves[1]);
            if (set.halves[0] == set.halves[1] || set.halves[0] > 4 * set.halves[1])
                continue;
        }
        const Ratio exact = exactOf(set);
        const int places = decimal::placesToEnd(static_cast<std::uint64_t>(exact.denominator()));
        if (places > placesOf(rounding))
            continue;
        if ((exact.denominator() == 1) == whole || attempt >= kTries)
            return set;
    }
    // Whole for every formula: 22/7 cancels against a radius of 7.
    set.halves = {28, 14, 14};
    return set;
}

Measurement measurementOf(const Exercise& exercise)
{
    Measurement measurement{exercise.formula};
    for (std::size_t i = 0; i < measurement.inputs.size(); ++i)
        measurement.inputs[i] = static_cast<float>(exercise.halves[i]) / 2.0f;
    measurement.result = static_cast<float>(evaluate(exercise.formula, measurement.inputs));
    measurement.digits = exercise.digits;
    return measurement;
}

bool asksRounding(const Exercise& exercise) { return exactOf(exercise).denominator() != 1; }

std::u16string lengthText(const Exercise& exercise, int box)
{
    return numberText(
        static_cast<float>(exercise.halves.at(static_cast<std::size_t>(box))) / 2.0f, exercise.digits);
}

std::u16string exerciseText(const Exercise& exercise)
{
    const Worded worded = wordedOf(exercise.formula);
    const std::u16string unit = unitText(exercise.unit, 1);
    std::u16string text(worded.shape);
    for (int i = 0; i < inputCount(exercise.formula); ++i) {
        text += i == 0 ? u" " : u" و";
        text += worded.lengths[static_cast<std::size_t>(i)];
        text += u' ';
        text += lengthText(exercise, i);
        text += u' ';
        text += unit;
    }
    text += u". ";
    if (usesPi(exercise.formula)) {
        text += u"باعتبار ط = ";
        text += inDigits("22/7", exercise.digits);
        text += u"، ";
    }
    text += u"أوجد ";
    text += worded.find;
    if (asksRounding(exercise)) {
        text += u"، وقرّب الناتج ";
        text += roundingWords(exercise.rounding);
    }
    text += u'.';
    return text;
}

StudentAnswer readAnswer(std::u16string_view text)
{
    StudentAnswer answer;
    StudentAnswer unreadable;
    unreadable.form = StudentAnswer::Form::Unreadable;
    Cursor cursor(text);
    cursor.skipBlanks();
    if (cursor.atEnd())
        return answer;
    answer.form = StudentAnswer::Form::Unreadable;

    bool negative = false;
    if (isSign(cursor.peek())) {
        negative = cursor.peek() != u'+';
        cursor.advance();
    }
    // At most 15 digits a number, so that every product below fits in 64 bits or is refused.
    const Whole first = readWhole(cursor);
    std::int64_t numerator = first.value, denominator = 1;
    int digits = first.count;
    bool decimal = false;
    if (isDecimalSeparator(cursor.peek())) {
        cursor.advance();
        const Whole rest = readWhole(cursor);
        decimal = rest.count > 0;
        digits += rest.count;
        answer.places = rest.count;
        if (digits <= kLongestNumber) {
            denominator = tenTo(rest.count);
            numerator = numerator * denominator + rest.value;
        }
    }
    if (digits == 0 || digits > kLongestNumber)
        return answer;

    cursor.skipBlanks();
    answer.form = StudentAnswer::Form::Decimal;
    if (!decimal && (isFractionBar(cursor.peek()) || digitOf(cursor.peek()).value >= 0)) {
        // A fraction, or a whole number and a fraction beside it.
        Whole above{};
        if (digitOf(cursor.peek()).value >= 0) {
            above = readWhole(cursor);
            cursor.skipBlanks();
        }
        if (!isFractionBar(cursor.peek()))
            return unreadable;
        cursor.advance();
        cursor.skipBlanks();
        const Whole below = readWhole(cursor);
        if (below.count == 0 || below.count > kLongestNumber || below.value == 0
            || above.count > kLongestNumber)
            return unreadable;
        answer.form = StudentAnswer::Form::Fraction;
        answer.places = 0;
        denominator = below.value;
        if (above.count > 0
            && (__builtin_mul_overflow(first.value, below.value, &numerator)
                || __builtin_add_overflow(numerator, above.value, &numerator)))
            return unreadable;
    }
    skipFullStop(cursor);
    if (!cursor.atEnd() && !readUnit(cursor, answer))
        return unreadable;
    skipFullStop(cursor);
    if (!cursor.atEnd())
        return unreadable;

    const std::int64_t divisor = std::gcd(numerator, denominator);
    answer.value = {(negative ? -numerator : numerator) / divisor, denominator / divisor};
    return answer;
}

Verdict check(const Exercise& exercise, const StudentAnswer& answer)
{
    if (answer.form == StudentAnswer::Form::Empty)
        return {Mistake::NoAnswer};
    if (answer.form == StudentAnswer::Form::Unreadable)
        return {Mistake::Unreadable};

    const Ratio given = Ratio::of(answer.value.numerator, answer.value.denominator);
    const bool decimal = answer.form == StudentAnswer::Form::Decimal;
    // A mistake's value, exactly or, where the answer is a decimal, rounded to its own places as
    // long as they are no fewer than those asked for: rounded coarser, many a wrong value would
    // pass for another (3.14 × 240 = 753.6 and 22/7 × 240 = 754.29 are both 754).
    const int asked = placesOf(exercise.rounding);
    const auto matches = [&](const Ratio& low, const Ratio& high) {
        return (low == high && given == low)
            || (decimal && answer.places >= asked
                && roundsTo(*unitsAt(answer, answer.places), answer.places, low, high));
    };
    const auto matchesValue = [&](const Ratio& value) { return matches(value, value); };

    const Formula formula = exercise.formula;
    const Ratio exact = exactOf(exercise);
    const std::optional<Wide> unitsAsked = unitsAt(answer, asked);
    if (given == exact || (unitsAsked && roundsTo(*unitsAsked, asked, exact, exact))) {
        const int power = unitPower(quantity(formula));
        if (answer.hasUnit && (answer.unit != exercise.unit || answer.unitPower != power))
            return {Mistake::WrongUnit};
        return {Mistake::None, !answer.hasUnit};
    }

    const std::span<const Term> written = terms(formula);
    if (usesPi(formula)) {
        // The formula is π times the rest: the rest is the exact value over 22/7. π to sixteen
        // digits, all that a calculator's key can show, lies between two fractions.
        const Ratio rest = exact * Ratio::of(7, 22);
        const Wide piDigits = 3141592653589793;
        const Wide piScale = tenTo(15);
        if (matchesValue(rest * Ratio::of(314, 100))
            || matches(rest * Ratio::of(piDigits, piScale), rest * Ratio::of(piDigits + 1, piScale)))
            return {Mistake::Pi};
        const Term doubled[] = {kRadius, {TermKind::Times}, {TermKind::Number, 2}};
        const Rewritten once(written, kRadiusSquared, std::span(kRadiusSquared).first(1));
        const Rewritten twice(written, kRadiusSquared, doubled);
        if (once.terms().size() != written.size()
            && (matchesValue(valueOf(once.terms(), exercise))
                || matchesValue(valueOf(twice.terms(), exercise))))
            return {Mistake::RadiusNotSquared};
        if (matchesValue(valueOf(written, exercise, 2)))
            return {Mistake::DiameterForRadius};
    }
    if (const std::optional<Formula> other = otherMeasure(formula);
        other && matchesValue(valueOf(terms(*other), exercise)))
        return {Mistake::OtherArea};
    if (decimal && answer.places != asked
        && roundsTo(*unitsAt(answer, answer.places), answer.places, exact, exact))
        return {Mistake::OtherRounding};
    return {Mistake::Other};
}

std::u16string verdictText(const Exercise& exercise, const Verdict& verdict)
{
    const Quantity asked = quantity(exercise.formula);
    const std::u16string unit = unitText(exercise.unit, unitPower(asked));
    std::u16string text = u"ليست صحيحة";
    switch (verdict.mistake) {
    case Mistake::None:
        if (verdict.unitMissing)
            return u"إجابة صحيحة. لا تنسَ الوحدة: " + unit + u".";
        return u"إجابة صحيحة";
    case Mistake::Pi:
        return text + u". استعمل ط = " + inDigits("22/7", exercise.digits) + u".";
    case Mistake::RadiusNotSquared:
        return text + u". نصف القطر في القانون مضروب في نفسه: ربّعه.";
    case Mistake::DiameterForRadius:
        return text + u". استعمل نصف القطر لا القطر.";
    case Mistake::OtherArea: {
        const std::optional<Formula> other = otherMeasure(exercise.formula);
        return text + u". المطلوب " + std::u16string(quantityName(asked)) + u"، وهذه "
            + std::u16string(quantityName(quantity(other.value_or(exercise.formula)))) + u".";
    }
    case Mistake::OtherRounding:
        return text + u". قرّب الناتج " + std::u16string(roundingWords(exercise.rounding)) + u".";
    case Mistake::WrongUnit:
        return text + u". العدد صحيح، والوحدة " + unit + u".";
    case Mistake::Unreadable:
        return text + u". اكتب عددًا، مثل " + inDigits("12.5", exercise.digits) + u" أو "
            + inDigits("11/14", exercise.digits) + u".";
    case Mistake::NoAnswer:
        return u"اكتب إجابتك أولًا.";
    case Mistake::Other:
        break;
    }
    // No mistake it matches to name: the way itself is what is left to offer, by its button's name.
    return text + u". حاول مرة أخرى، أو اضغط «أرني الحل».";
}

} // namespace measure
