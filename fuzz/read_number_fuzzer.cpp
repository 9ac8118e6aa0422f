// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes, as UTF-8 and as UTF-16, read as a number: never past the end of the text, never
// NaN, blanks and marks ahead of it change nothing, and its single's text reads back the same.
#include "fuzz_text.h"

#include <cmath>

namespace {

bool sameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

void checkReading(const std::u16string& text)
{
    const fuzzing::ExactText exact(text);
    const measure::Reading reading = measure::readNumber(exact.view());
    fuzzing::require(!std::isnan(reading.value), "a reading is never NaN");
    fuzzing::require(
        reading.hasDigits || sameDouble(reading.value, 0.0), "a text without a number reads as 0");
    if (!reading.hasDigits)
        fuzzing::require(reading.digits == measure::Digits::Western, "no number, no digit set");

    const fuzzing::ExactText prefixed(u"\u200F \u00A0\t\u061C" + text);
    const measure::Reading again = measure::readNumber(prefixed.view());
    fuzzing::require(sameDouble(again.value, reading.value) && again.digits == reading.digits
            && again.hasDigits == reading.hasDigits,
        "blanks and marks ahead of a text change nothing");

    const float single = static_cast<float>(reading.value);
    if (std::isfinite(single)) {
        for (const measure::Digits digits :
            {measure::Digits::Western, measure::Digits::ArabicIndic, measure::Digits::ExtendedArabicIndic}) {
            fuzzing::requireReadsBack(measure::numberText(single, digits), single, digits);
            // What a result box shows, its marks and isolates included, reads back too.
            const fuzzing::ExactText boxed(measure::boxText(single, digits));
            const measure::Reading back = measure::readNumber(boxed.view());
            fuzzing::require(static_cast<float>(back.value) == single && back.digits == digits,
                "a result box's text reads back as the same single");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkReading(fuzzing::decodeUtf8(data, size));
    checkReading(fuzzing::decodeUtf16(data, size));
    return 0;
}
