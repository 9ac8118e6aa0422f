// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one procedure behind every measurement button.
#include "measure.h"

#include <algorithm>
#include <cmath>

namespace measure {

std::optional<Digits> commonDigits(std::span<const Reading> readings)
{
    std::optional<Digits> digits;
    for (const Reading& reading : readings) {
        if (!reading.hasDigits)
            continue;
        if (digits && *digits != reading.digits)
            return Digits::Western;
        digits = reading.digits;
    }
    return digits;
}

Boxes readBoxes(std::span<const std::u16string_view> texts)
{
    Boxes boxes;
    boxes.count = std::min(texts.size(), boxes.readings.size());
    for (std::size_t i = 0; i < boxes.count; ++i)
        boxes.readings[i] = readNumber(texts[i]);
    // The result answers in the inputs' digits when every box that held a number agrees on them.
    boxes.digits = commonDigits(std::span<const Reading>(boxes.readings.data(), boxes.count));
    return boxes;
}

std::optional<Measurement> take(Formula formula, const Boxes& boxes)
{
    const std::size_t count = static_cast<std::size_t>(inputCount(formula));
    Measurement measurement{formula};
    for (std::size_t i = 0; i < count; ++i) {
        // Beyond single precision (or beyond reading at all): no measurement can be trusted.
        measurement.inputs[i] = static_cast<float>(boxes.readings[i].value);
        if (!std::isfinite(measurement.inputs[i]))
            return std::nullopt;
    }

    measurement.result
        = static_cast<float>(evaluate(formula, std::span<const float>(measurement.inputs.data(), count)));
    if (!std::isfinite(measurement.result))
        return std::nullopt;
    measurement.digits = boxes.digits.value_or(Digits::Western);
    return measurement;
}

std::optional<Measurement> take(Formula formula, std::span<const std::u16string_view> inputs)
{
    const std::size_t count = std::min(inputs.size(), static_cast<std::size_t>(inputCount(formula)));
    return take(formula, readBoxes(inputs.first(count)));
}

std::optional<std::u16string> calculate(Formula formula, std::span<const std::u16string_view> inputs)
{
    const std::optional<Measurement> measurement = take(formula, inputs);
    if (!measurement)
        return std::nullopt;
    return numberText(measurement->result, measurement->digits);
}

} // namespace measure
