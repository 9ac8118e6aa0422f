// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one procedure behind every measurement button.
#include "measure.h"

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

std::optional<Measurement> take(Formula formula, std::span<const std::u16string_view> inputs)
{
    const std::size_t count = static_cast<std::size_t>(inputCount(formula));
    Measurement measurement{formula};
    std::array<Reading, 3> readings{};

    for (std::size_t i = 0; i < count; ++i) {
        readings[i] = readNumber(i < inputs.size() ? inputs[i] : std::u16string_view{});
        // Beyond single precision (or beyond reading at all): no measurement can be trusted.
        measurement.inputs[i] = static_cast<float>(readings[i].value);
        if (!std::isfinite(measurement.inputs[i]))
            return std::nullopt;
    }

    measurement.result
        = static_cast<float>(evaluate(formula, std::span<const float>(measurement.inputs.data(), count)));
    if (!std::isfinite(measurement.result))
        return std::nullopt;
    // The result answers in the inputs' digits when every box that held a number agrees on them.
    measurement.digits
        = commonDigits(std::span<const Reading>(readings.data(), count)).value_or(Digits::Western);
    return measurement;
}

std::optional<std::u16string> calculate(Formula formula, std::span<const std::u16string_view> inputs)
{
    const std::optional<Measurement> measurement = take(formula, inputs);
    if (!measurement)
        return std::nullopt;
    return numberText(measurement->result, measurement->digits);
}

} // namespace measure
