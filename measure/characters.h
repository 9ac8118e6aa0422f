// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the characters of a typed number are, for every reader of one here: a box's number and a
// student's answer forgive the same blanks, marks and separators, and take the same digits.
#pragma once

#include "measure.h"

#include <cstddef>
#include <string_view>

namespace measure {

inline constexpr char16_t kMinusSign = u'\u2212';
inline constexpr char16_t kArabicDecimalSeparator = u'\u066B';
inline constexpr char16_t kArabicThousandsSeparator = u'\u066C';

inline bool isBlank(char16_t c)
{
    if (c > u' ' && c < u'\u00A0')
        return false;
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' || c == u'\u1680'
        || (c >= u'\u2000' && c <= u'\u200B') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F'
        || c == u'\u205F' || c == u'\u3000' || c == u'\uFEFF';
}

// Invisible direction formatting that Arabic text and pasted web text carry; it means nothing
// to a number, so it is skipped wherever it stands.
inline bool isDirectionMark(char16_t c)
{
    if (c < u'\u061C')
        return false;
    return c == u'\u061C' || c == u'\u200E' || c == u'\u200F' || (c >= u'\u202A' && c <= u'\u202E')
        || (c >= u'\u2066' && c <= u'\u2069');
}

struct Digit {
    int value = -1; // -1: not a digit
    Digits set = Digits::Western;
};

inline Digit digitOf(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return {c - u'0', Digits::Western};
    if (c >= u'\u0660' && c <= u'\u0669')
        return {c - u'\u0660', Digits::ArabicIndic};
    if (c >= u'\u06F0' && c <= u'\u06F9')
        return {c - u'\u06F0', Digits::ExtendedArabicIndic};
    return {};
}

inline bool isSign(char16_t c) { return c == u'+' || c == u'-' || c == kMinusSign; }

inline bool isDecimalSeparator(char16_t c) { return c == u'.' || c == u',' || c == kArabicDecimalSeparator; }

// Walks the text stepping over direction marks, so that each step lands on a character that
// counts, or at the end. Every access is checked against the view's size.
class Cursor {
public:
    explicit Cursor(std::u16string_view text)
        : m_text(text)
    {
    }

    static constexpr char16_t kEnd = 0; // never part of a number, like any other stray character

    char16_t peek() const { return m_pos < m_text.size() ? m_text[m_pos] : kEnd; }
    char16_t peekSecond() const
    {
        const std::size_t next = skipMarks(m_pos + 1);
        return next < m_text.size() ? m_text[next] : kEnd;
    }
    void advance() { m_pos = skipMarks(m_pos + 1); }
    bool atEnd() const { return m_pos >= m_text.size(); }

    // Where it stands, to come back to when what follows turns out not to match.
    std::size_t position() const { return m_pos; }
    void goBackTo(std::size_t position) { m_pos = position; }

    // Hands over the digits that stand next to each other here, in one tight loop: the common
    // case of a long run of digits need not step over direction marks one character at a time.
    // Returns whether it took any.
    template <typename OnDigit> bool takeDigits(OnDigit onDigit)
    {
        const std::size_t start = m_pos;
        for (; m_pos < m_text.size(); ++m_pos) {
            const Digit digit = digitOf(m_text[m_pos]);
            if (digit.value < 0)
                break;
            onDigit(digit);
        }
        if (m_pos == start)
            return false;
        m_pos = skipMarks(m_pos);
        return true;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || isDirectionMark(m_text[m_pos])))
            ++m_pos;
    }

private:
    std::size_t skipMarks(std::size_t from) const
    {
        while (from < m_text.size() && isDirectionMark(m_text[from]))
            ++from;
        return from;
    }

    std::u16string_view m_text;
    std::size_t m_pos = 0;
};

// Reads a run of digits, letting direction marks, and the Arabic thousands separator, stand
// between two of them.
template <typename OnDigit> void readDigits(Cursor& cursor, OnDigit onDigit)
{
    if (!cursor.takeDigits(onDigit))
        return;
    for (;;) {
        if (cursor.peek() == kArabicThousandsSeparator && digitOf(cursor.peekSecond()).value >= 0)
            cursor.advance();
        if (!cursor.takeDigits(onDigit))
            return;
    }
}

} // namespace measure
