// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The signs and the words a calculation is set down in, for every writer of one here.
#pragma once

#include <string_view>

namespace measure {

// How the terms are set down: in signs for the eye, in words for the ear. A screen reader speaks
// an announcement with no punctuation, which drops ÷ × = altogether, and would say the sign of a
// negative number as "minus".
struct Wording {
    std::u16string_view plus, times, dividedBy, open, close, equals, approximately;
    std::u16string_view power; // between a base and an exponent
    std::u16string_view squared, cubed; // in place of the exponents 2 and 3, where there are words for them
    std::u16string_view negative; // in place of a negative number's sign; else it stands in parentheses
    std::u16string_view over; // between a fraction's numerator and its denominator
};

// A power is written with the word أس between base and exponent, as the book reads x² aloud:
// Arabic-Indic digits have no raised forms, and where a caret between two numbers would read
// as its mirror image to a left-to-right eye (٣^٢ shows as ٢^٣), an Arabic word can only be
// read right to left.
inline constexpr Wording kSigns{u" + ", u" × ", u" ÷ ", u"(", u")", u" = ", u"≈ ", u" أس ", {}, {}, {}, u"/"};
inline constexpr Wording kWords{u" زائد ", u" ضرب ", u" قسمة ", u"فتح قوس ", u" إغلاق قوس", u" يساوي ",
    u"تقريبًا ", u" أس ", u" تربيع", u" تكعيب", u"سالب ", u" على "};

} // namespace measure
