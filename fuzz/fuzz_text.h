// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Turning a fuzzer's bytes into the texts a box could hold, and the checks both targets share.
#pragma once

#include "measure.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace fuzzing {

// A copy in a heap block of exactly the text's length, so that AddressSanitizer reports any
// read past the end of the view.
class ExactText {
public:
    explicit ExactText(std::u16string_view text)
        : m_size(text.size())
        , m_data(new char16_t[text.size()])
    {
        text.copy(m_data.get(), m_size);
    }
    std::u16string_view view() const { return {m_data.get(), m_size}; }

private:
    std::size_t m_size;
    std::unique_ptr<char16_t[]> m_data;
};

inline void append(std::u16string& text, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        text.push_back(static_cast<char16_t>(codePoint));
    } else {
        codePoint -= 0x10000;
        text.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    }
}

// UTF-8 as a pasting program would decode it: each maximal invalid part becomes U+FFFD.
inline std::u16string decodeUtf8(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        if (lead < 0x80) {
            text.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90; // overlong
            if (lead == 0xF4)
                high = 0x8F; // beyond U+10FFFF
        }
        // The well-formed start of the sequence; a broken one becomes a single U+FFFD.
        std::size_t taken = 1;
        while (taken < length && i + taken < size) {
            const std::uint8_t next = data[i + taken];
            if (taken == 1 ? next < low || next > high : next < 0x80 || next > 0xBF)
                break;
            codePoint = (codePoint << 6) | (next & 0x3F);
            ++taken;
        }
        if (length > 0 && taken == length)
            append(text, codePoint);
        else
            text.push_back(u'\uFFFD');
        i += taken;
    }
    return text;
}

// Byte pairs, little end first, exactly as they come: lone surrogates included.
inline std::u16string decodeUtf16(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}

// A written text must be a finite number in the asked digits that reads back as the same single.
inline void requireReadsBack(std::u16string_view written, float value, measure::Digits digits)
{
    const ExactText exact(written);
    const measure::Reading back = measure::readNumber(exact.view());
    require(back.hasDigits, "a written text starts with a number");
    require(std::isfinite(back.value), "a written text is finite");
    require(static_cast<float>(back.value) == value, "a written text reads back as the same single");
    require(back.digits == digits, "a written text uses the asked digits");
    for (const char16_t c : written) {
        const bool western = c >= u'0' && c <= u'9';
        const bool arabic = c >= u'\u0660' && c <= u'\u0669';
        const bool extended = c >= u'\u06F0' && c <= u'\u06F9';
        const bool sign = c == u'-' || c == u'+' || c == u'e';
        const bool separator = c == (digits == measure::Digits::Western ? u'.' : u'\u066B');
        const bool digit = digits == measure::Digits::Western ? western
            : digits == measure::Digits::ArabicIndic          ? arabic
                                                              : extended;
        require(digit || sign || separator, "a written text holds only its digits, separator and signs");
    }
}

} // namespace fuzzing
