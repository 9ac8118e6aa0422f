// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic for the page, as a few functions of a WebAssembly module that web/page/measure.js
// calls. Texts cross as UTF-16 in the module's memory: the loader makes room for a request's texts
// (request), writes their lengths and code units where lengths and units say, calls, and reads the
// answer from where output says. Every pointer stays good until the next request.
#include "click_json.h"
#include "exercise.h"
#include "measure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#define FILONAS_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// A request holds a measurement's name and three boxes' labels and texts at the most.
constexpr std::size_t kMostTexts = 7;
std::array<std::uint32_t, kMostTexts> requestLengths{};
std::size_t requestCount = 0;
std::u16string requestUnits;
std::u16string reply;

bool isFormula(int formula) { return formula >= 0 && formula < measure::kFormulaCount; }

// The exercise a seed sets, for a formula that is one; any other rounding is the hundredth, any
// other unit the centimetre and any other digits Arabic-Indic.
measure::Exercise exerciseOf(int formula, std::uint32_t seed, int rounding, int unit, int digits)
{
    return measure::exercise(static_cast<measure::Formula>(formula), seed,
        rounding >= 0 && rounding <= 3 ? static_cast<measure::Rounding>(rounding)
                                       : measure::Rounding::Hundredth,
        unit >= 0 && unit <= 3 ? static_cast<measure::Unit>(unit) : measure::Unit::Centimetre,
        digits >= 0 && digits <= 2 ? static_cast<measure::Digits>(digits) : measure::Digits::ArabicIndic);
}

// The request's texts, in order; lengths that run past the units are cut short.
struct Texts {
    std::array<std::u16string_view, kMostTexts> views;
    std::size_t count = 0;
    std::span<const std::u16string_view> all() const { return std::span(views).first(count); }
    // A request that names something first: that name, and the texts after it.
    std::u16string_view name() const { return count > 0 ? views[0] : std::u16string_view{}; }
    std::span<const std::u16string_view> afterName() const { return count > 0 ? all().subspan(1) : all(); }
};

Texts requestTexts()
{
    Texts texts;
    const std::u16string_view units(requestUnits);
    std::size_t at = 0;
    for (std::size_t i = 0; i < requestCount; ++i) {
        texts.views[i] = units.substr(std::min(at, units.size()), requestLengths[i]);
        at += requestLengths[i];
    }
    texts.count = requestCount;
    return texts;
}

// The boxes of a request, from its first text on: each box's label, then its text, T1's first;
// a calculator has three at the most.
struct Boxes {
    std::array<std::u16string_view, 3> labels, texts;
    std::size_t count = 0;
    std::span<const std::u16string_view> labelsRead() const { return std::span(labels).first(count); }
    std::span<const std::u16string_view> textsRead() const { return std::span(texts).first(count); }
};

Boxes boxesFrom(std::span<const std::u16string_view> request)
{
    Boxes boxes;
    for (; boxes.count < boxes.texts.size() && 2 * boxes.count + 1 < request.size(); ++boxes.count) {
        boxes.labels[boxes.count] = request[2 * boxes.count];
        boxes.texts[boxes.count] = request[2 * boxes.count + 1];
    }
    return boxes;
}

void answerWith(const measure::Click& click, const Boxes& boxes)
{
    reply.clear();
    filonas::appendClickJson(reply, click, boxes.labelsRead(), boxes.textsRead());
}

} // namespace

// Room for count texts of units UTF-16 code units in all: 1, or 0 for more texts than a request
// holds.
FILONAS_EXPORT("request") int request(std::uint32_t count, std::uint32_t units)
{
    if (count > kMostTexts)
        return 0;
    requestCount = count;
    requestLengths.fill(0);
    requestUnits.assign(units, u'\0');
    return 1;
}

FILONAS_EXPORT("lengths") std::uint32_t* lengths() { return requestLengths.data(); }

FILONAS_EXPORT("units") char16_t* units() { return requestUnits.data(); }

// The click of a measurement, worked once: the request holds the measurement's name, then each
// box's label and text; rounding is a measure::Rounding (the hundredth for any other value). The
// answer is the click's record (click_json.h). Returns 1, or -1 for no formula.
FILONAS_EXPORT("work") int work(int formula, int rounding)
{
    if (!isFormula(formula))
        return -1;
    const Texts texts = requestTexts();
    const Boxes boxes = boxesFrom(texts.afterName());
    const measure::Rounding places = rounding >= 0 && rounding <= 3 ? static_cast<measure::Rounding>(rounding)
                                                                    : measure::Rounding::Hundredth;
    answerWith(measure::work(static_cast<measure::Formula>(formula), boxes.textsRead(), texts.name(),
                   boxes.labelsRead(), places),
        boxes);
    return 1;
}

// The boxes alone, read as a click reads them: the request holds each box's label and text (the
// first three boxes are read); the answer is a record as work's, with no answer in it.
FILONAS_EXPORT("read") void readOnly()
{
    const Boxes boxes = boxesFrom(requestTexts().all());
    answerWith({measure::readBoxes(boxes.textsRead()), std::nullopt}, boxes);
}

// The formula's text, named by the request's first text, its inputs by the rest, as the answer, its
// numbers in digits (a measure::Digits), Arabic-Indic for any other value: 1, or -1 for no formula.
FILONAS_EXPORT("formulaText") int formulaText(int formula, int digits)
{
    if (!isFormula(formula))
        return -1;
    const Texts texts = requestTexts();
    const measure::Digits written
        = digits >= 0 && digits <= 2 ? static_cast<measure::Digits>(digits) : measure::Digits::ArabicIndic;
    reply = measure::formulaText(
        static_cast<measure::Formula>(formula), texts.name(), texts.afterName(), written);
    return 1;
}

// The exercise a seed sets on a formula, with the student's rounding (a measure::Rounding), unit (a
// measure::Unit) and digits (a measure::Digits). The answer, as JSON: {"text": its sentence,
// "lengths": [its lengths as boxes would hold them, T1's first], "asksRounding": whether it asks
// for a rounding}. Returns 1, or -1 for no formula.
FILONAS_EXPORT("exercise") int exercise(int formula, std::uint32_t seed, int rounding, int unit, int digits)
{
    if (!isFormula(formula))
        return -1;
    const measure::Exercise set = exerciseOf(formula, seed, rounding, unit, digits);
    const std::u16string text = measure::exerciseText(set);
    const std::u16string_view sentence[] = {text};
    // Piece by piece, as a click's boxes: a skeleton put together as a std::string brought that
    // string's code into the page's module.
    reply.clear();
    filonas::appendFilled(reply, "{\"text\":@,\"lengths\":[", sentence);
    for (int box = 0; box < measure::inputCount(set.formula); ++box) {
        const std::u16string length = measure::lengthText(set, box);
        const std::u16string_view value[] = {length};
        // The first length without the comma before it.
        filonas::appendFilled(reply, &",@"[box > 0 ? 0 : 1], value);
    }
    const std::u16string_view asks[] = {measure::asksRounding(set) ? u"true" : u"false"};
    filonas::appendFilled(reply, "],\"asksRounding\":#}", asks);
    return 1;
}

// The request's first text as the answer to that exercise. The answer, as JSON: {"verdict": what
// the page says, "mistake": a measure::Mistake, 0 for right, "unitMissing": right, but without its
// unit}. Returns 1, or -1 for no formula.
FILONAS_EXPORT("checkAnswer")
int checkAnswer(int formula, std::uint32_t seed, int rounding, int unit, int digits)
{
    if (!isFormula(formula))
        return -1;
    const measure::Exercise set = exerciseOf(formula, seed, rounding, unit, digits);
    const Texts texts = requestTexts();
    const measure::Verdict verdict
        = measure::check(set, measure::readAnswer(texts.count > 0 ? texts.views[0] : std::u16string_view{}));
    const std::u16string said = measure::verdictText(set, verdict);
    const char16_t mistake = static_cast<char16_t>(u'0' + static_cast<int>(verdict.mistake));
    const std::u16string_view values[] = {said, {&mistake, 1}, verdict.unitMissing ? u"true" : u"false"};
    reply.clear();
    filonas::appendFilled(reply, "{\"verdict\":@,\"mistake\":#,\"unitMissing\":#}", values);
    return 1;
}

FILONAS_EXPORT("output") const char16_t* output() { return reply.data(); }

FILONAS_EXPORT("outputLength") std::uint32_t outputLength()
{
    return static_cast<std::uint32_t>(reply.size());
}
