// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a typed number and writing a result's text, on what students type and on what
// they sometimes paste.
#include "figures.h"
#include "measure.h"

#include <benchmark/benchmark.h>
#include <string>
#include <string_view>

namespace {

// The name ends the benchmark's name and so keys its figure: it must differ from row to row. The
// text views a literal, which lasts for the whole program.
struct TextCase {
    const char* name;
    std::u16string_view text;
};

const TextCase kTexts[] = {
    {"integer", u"7"},
    {"decimal", u"12.25"},
    {"negative", u"-3"},
    {"Arabic-Indic digits", u"١٢٫٥"},
    {"empty", u""},
    {"no number", u"طول"},
    {"blanks and a unit", u"  5 cm"},
    {"exponent", u"1.5e3"},
    {"direction mark and separators", u"\u200F١٢٬٣٤٥٫٦"},
    {"tiny", u"0.000000000000000000001234"},
    {"40 digits", u"1234567890123456789012345678901234567890"},
    {"too large for a double", u"1e400"},
};

// The name keys the figure here too, so no two rows may share one.
struct ValueCase {
    const char* name;
    float value;
    measure::Digits digits;
};

const ValueCase kValues[] = {
    {"zero", 0.0f, measure::Digits::Western},
    {"integer", 308.0f, measure::Digits::Western},
    {"one tenth", 0.1f, measure::Digits::Western},
    {"22/7", 22.0f / 7.0f, measure::Digits::Western},
    {"negative", -12.0f, measure::Digits::Western},
    {"millions", 1234567.9f, measure::Digits::Western},
    {"Arabic-Indic digits", 12.5f, measure::Digits::ArabicIndic},
    {"small, exponent", 1e-6f, measure::Digits::Western},
    {"largest float", 3.4028235e38f, measure::Digits::Western},
};

// The first DoNotOptimize hides the input from the compiler, the second uses the result; without
// them the call could be worked out beforehand or dropped.
void readNumber(benchmark::State& state, std::u16string_view text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(measure::readNumber(text));
    }
}

// Whatever the returned text costs to make and release falls inside the timed loop.
void numberText(benchmark::State& state, float value, measure::Digits digits)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(measure::numberText(value, digits));
    }
}

} // namespace

// Call it before the benchmarks run, with the Figures that will also be their reporter; otherwise
// the targets find no figures.
void registerMeasureBenchmarks(Figures& figures)
{
    for (const TextCase& c : kTexts) {
        const std::string name = std::string("readNumber/") + c.name;
        benchmark::RegisterBenchmark(name.c_str(), readNumber, c.text);
        // The same string registers the benchmark and its target, since figures are looked up by
        // name; 200e-9 allows 200 ns per call.
        figures.expectAtMost(name, 200e-9);
    }
    for (const ValueCase& c : kValues) {
        const std::string name = std::string("numberText/") + c.name;
        benchmark::RegisterBenchmark(name.c_str(), numberText, c.value, c.digits);
        figures.expectAtMost(name, 200e-9);
    }
}
