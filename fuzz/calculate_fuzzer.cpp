// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole click on any texts: the first byte picks the formula, a length byte ahead of each
// box but the last splits the rest into the boxes, taken both as UTF-8 and as UTF-16. Either a
// finite result is written that reads back as the single the formula gives on the boxes'
// singles, in the boxes' shared digits, or some number was too large and nothing is written.
// The formula's written terms must compute the same, and its worked calculation end in that result.
#include "fuzz_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Decoder = std::u16string (*)(const std::uint8_t*, std::size_t);

void checkClick(measure::Formula formula, const std::vector<std::u16string>& boxes)
{
    std::vector<fuzzing::ExactText> exact;
    std::vector<std::u16string_view> views;
    for (const std::u16string& box : boxes)
        exact.emplace_back(box);
    for (const fuzzing::ExactText& text : exact)
        views.push_back(text.view());

    const std::optional<std::u16string> result = measure::calculate(formula, views);

    std::array<float, 3> singles{};
    bool tooLarge = false;
    std::optional<measure::Digits> shared;
    bool mixed = false;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const measure::Reading reading = measure::readNumber(views[i]);
        singles[i] = static_cast<float>(reading.value);
        tooLarge = tooLarge || !std::isfinite(singles[i]);
        if (reading.hasDigits) {
            mixed = mixed || (shared && *shared != reading.digits);
            shared = reading.digits;
        }
    }
    float expected = 0.0f;
    if (!tooLarge) {
        const double evaluated = measure::evaluate(formula, {singles.data(), views.size()});
        const double asWritten = measure::evaluateAsWritten(formula, {singles.data(), views.size()});
        fuzzing::require(std::memcmp(&evaluated, &asWritten, sizeof evaluated) == 0,
            "the written formula computes what the program computes, bit for bit");
        expected = static_cast<float>(evaluated);
        tooLarge = !std::isfinite(expected);
    }
    fuzzing::require(
        result.has_value() == !tooLarge, "nothing is written exactly when a number is too large");
    if (result) {
        const measure::Digits digits = shared && !mixed ? *shared : measure::Digits::Western;
        fuzzing::requireReadsBack(*result, expected, digits);
        const std::u16string worked = measure::workedText(*measure::take(formula, views));
        fuzzing::require(worked.ends_with(u" = " + *result), "the worked calculation ends in the result");
    }

    // Whatever stands in the result box is never an input.
    views.push_back(u"1e39");
    fuzzing::require(measure::calculate(formula, views) == result, "an extra box changes nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto formula = static_cast<measure::Formula>(data[0] % measure::kFormulaCount);
    const std::size_t count = static_cast<std::size_t>(measure::inputCount(formula));

    for (const Decoder decode : {Decoder{fuzzing::decodeUtf8}, Decoder{fuzzing::decodeUtf16}}) {
        std::vector<std::u16string> boxes;
        std::size_t at = 1;
        for (std::size_t box = 0; box < count; ++box) {
            std::size_t length = size - at;
            if (box + 1 < count && at < size) {
                length = std::min<std::size_t>(data[at], size - at - 1);
                ++at;
            }
            boxes.push_back(decode(data + at, length));
            at += length;
        }
        checkClick(formula, boxes);
    }
    return 0;
}
