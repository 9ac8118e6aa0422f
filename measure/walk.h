// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one walk over a formula's written terms, for every kind of number it is worked in: the
// machine's doubles and the book's exact fractions take the same steps in the same order.
#pragma once

#include "measure.h"

#include <cstddef>
#include <span>

namespace measure {

// Recursive descent over well-formed terms: sum := product {+ product}, product := factor
// {(× | ÷) factor}, factor := (input | number | "(" sum ")") [power]. Number is built from a
// whole-number constant, has +, × and ÷, and a power(Number, int) beside it; operands holds the
// boxes' numbers, T1's first, and a box beyond them counts as 0.
template <typename Number> class Walk {
public:
    Walk(std::span<const Term> terms, std::span<const Number> operands)
        : m_terms(terms)
        , m_operands(operands)
    {
    }

    Number sum()
    {
        Number value = product();
        while (next(TermKind::Plus))
            value = value + product();
        return value;
    }

private:
    Number product()
    {
        Number value = factor();
        for (;;) {
            if (next(TermKind::Times))
                value = value * factor();
            else if (next(TermKind::DividedBy))
                value = value / factor();
            else
                return value;
        }
    }

    Number factor()
    {
        const Term& term = m_terms[m_at++];
        Number value(0);
        if (term.kind == TermKind::Open) {
            value = sum();
            ++m_at; // the closing parenthesis
        } else if (term.kind == TermKind::Input) {
            const auto box = static_cast<std::size_t>(term.value);
            if (box < m_operands.size())
                value = m_operands[box];
        } else {
            value = Number(term.value);
        }
        if (m_at < m_terms.size() && m_terms[m_at].kind == TermKind::Power)
            value = power(value, m_terms[m_at++].value);
        return value;
    }

    bool next(TermKind kind)
    {
        if (m_at >= m_terms.size() || m_terms[m_at].kind != kind)
            return false;
        ++m_at;
        return true;
    }

    std::span<const Term> m_terms;
    std::span<const Number> m_operands;
    std::size_t m_at = 0;
};

} // namespace measure
