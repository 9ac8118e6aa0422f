// The one procedure behind every measurement button.
#include "measure.h"

#include <array>
#include <cmath>

namespace measure {

std::optional<std::u16string> calculate(Formula formula, std::span<const std::u16string_view> inputs)
{
    const std::size_t count = static_cast<std::size_t>(inputCount(formula));
    std::array<float, 3> stored{};

    // The result answers in the inputs' digits when every box that held a number agrees on them.
    bool anyDigits = false;
    bool sameDigits = true;
    Digits digits = Digits::Western;

    for (std::size_t i = 0; i < count; ++i) {
        const Reading reading = readNumber(i < inputs.size() ? inputs[i] : std::u16string_view{});
        // Beyond single precision (or beyond reading at all): no measurement can be trusted.
        stored[i] = static_cast<float>(reading.value);
        if (!std::isfinite(stored[i]))
            return std::nullopt;
        if (reading.hasDigits) {
            if (anyDigits && reading.digits != digits)
                sameDigits = false;
            anyDigits = true;
            digits = reading.digits;
        }
    }

    const float result = static_cast<float>(evaluate(formula, std::span<const float>(stored.data(), count)));
    if (!std::isfinite(result))
        return std::nullopt;
    return numberText(result, sameDigits ? digits : Digits::Western);
}

} // namespace measure
