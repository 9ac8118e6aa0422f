// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A click as the page takes it: one JSON object with named fields, which web/page/measure.js
// parses. The module writes it for the page, and the native table the same for the page's test.
#pragma once

#include "json_string.h"
#include "measure.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace filonas {

// Appends skeleton to out, each @ in it replaced by the next of values as a JSON string, and each #
// by the next as it is: one string and one loop, where a call for each field would grow the page's
// module.
template <typename Out>
void appendFilled(Out& out, std::string_view skeleton, std::span<const std::u16string_view> values)
{
    std::size_t next = 0;
    for (const char c : skeleton) {
        if (c == '@') {
            appendJsonString(out, values[next++]);
        } else if (c == '#') {
            // Unit by unit, as the other characters: a range append is code of its own in the module.
            for (const char16_t unit : values[next++])
                out += static_cast<typename Out::value_type>(unit);
        } else {
            out += static_cast<typename Out::value_type>(c);
        }
    }
}

// Appends to out, as JSON:
// {"digits": the digits of a result (a measure::Digits), null while no box holds a number,
//  "boxes": [{"label", "text" as typed, "value" as a formula takes it, "written": the number as a
//            solution writes it, "" for none or one too large}, ...],
//  "answer": null when a number is too large, or when only the boxes were read; else {"result",
//            "worked", "spoken", "solution": {"formula", "calculation", "result", "exact", "rounded",
//            "roundedSpoken", "resultSpoken"}, "book": {"exact", "numerator", "denominator",
//            "exactSpoken", "rounded", "exactDiffers", "roundedDiffers"}}}
// with labels[i] and texts[i] the label and text of box i, empty where they are missing. A value is
// a text that JavaScript's Number reads: the single's shortest text, which a double and then a
// single (Math.fround) take back to the single as a box reads it; NaN for no number, and Infinity
// or -Infinity for one too large.
template <typename Out>
void appendClickJson(Out& out, const measure::Click& click, std::span<const std::u16string_view> labels,
    std::span<const std::u16string_view> texts)
{
    const measure::Boxes& boxes = click.boxes;
    const measure::Digits digits = boxes.digits.value_or(measure::Digits::Western);
    const std::u16string_view digitsValue[]
        = {boxes.digits ? std::u16string_view(u"012").substr(static_cast<std::size_t>(digits), 1) : u"null"};
    appendFilled(out, "{\"digits\":#,\"boxes\":[", digitsValue);
    for (std::size_t i = 0; i < boxes.count; ++i) {
        const measure::Reading& reading = boxes.readings[i];
        const auto value = static_cast<float>(reading.value);
        const bool finite = reading.hasDigits && std::isfinite(value);
        const std::u16string number = finite ? measure::numberText(value) : std::u16string();
        const std::u16string written = finite ? measure::numberText(value, digits) : std::u16string();
        const std::u16string_view values[] = {i < labels.size() ? labels[i] : std::u16string_view{},
            i < texts.size() ? texts[i] : std::u16string_view{},
            finite                   ? std::u16string_view(number)
                : !reading.hasDigits ? u"NaN"
                : value < 0          ? u"-Infinity"
                                     : u"Infinity",
            written};
        // The first box without the comma before it.
        appendFilled(out, &",{\"label\":@,\"text\":@,\"value\":@,\"written\":@}"[i > 0 ? 0 : 1], values);
    }
    if (!click.answer) {
        appendFilled(out, "],\"answer\":null}", {});
        return;
    }
    const measure::Worked& worked = *click.answer;
    const measure::Solution& lines = worked.solution;
    const measure::Answer& book = worked.book;
    const std::u16string_view values[] = {worked.result, worked.worked, worked.spoken, lines.formula,
        lines.calculation, lines.result, lines.exact, lines.rounded, lines.roundedSpoken, lines.resultSpoken,
        book.exact, book.numerator, book.denominator, book.exactSpoken, book.rounded,
        book.exactDiffers ? u"true" : u"false", book.roundedDiffers ? u"true" : u"false"};
    appendFilled(out,
        "],\"answer\":{\"result\":@,\"worked\":@,\"spoken\":@,"
        "\"solution\":{\"formula\":@,\"calculation\":@,\"result\":@,\"exact\":@,\"rounded\":@,"
        "\"roundedSpoken\":@,\"resultSpoken\":@},"
        "\"book\":{\"exact\":@,\"numerator\":@,\"denominator\":@,\"exactSpoken\":@,\"rounded\":@,"
        "\"exactDiffers\":#,\"roundedDiffers\":#}}}",
        values);
}

} // namespace filonas
