// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "figures.h"

#include <cstdio>

namespace {

// Picks the unit by size: 200e-9 comes out as "200.0 ns" and 20e-6 as "20.00 us". Milliseconds
// have no upper bound, so two seconds read "2000.000 ms".
std::string formatSeconds(double seconds)
{
    char text[32];
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    return text;
}

// The format must hold exactly one conversion, for a double, since nothing but the value is passed
// to it.
std::string formatNumber(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void Figures::expectAtMost(const std::string& name, double seconds)
{
    targets_.push_back({Target::Time, name, {}, seconds});
}

void Figures::expectRatio(const std::string& name, double most)
{
    targets_.push_back({Target::Ratio, name, "ratio", most});
}

void Figures::expectCounterAtMost(const std::string& name, const std::string& counter, double most)
{
    targets_.push_back({Target::Counter, name, counter, most});
}

void Figures::ReportRuns(const std::vector<Run>& runs)
{
    // The base class prints its usual rows first; what follows only gathers figures.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // No figure is stored, so printSummary passes over its targets.
        if (run.error_occurred)
            continue;
        // A repeated benchmark may hand over its iteration runs as well as its aggregates. With
        // five repetitions only the median aggregate passes; with one, the iteration run itself
        // does.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single)
            continue;
        // The bare registered name, without suffixes such as "/manual_time", so that it matches
        // the name given with the target.
        const std::string& name = run.run_name.function_name;
        // Adjusted times come per iteration in the run's own unit; dividing by that unit's count
        // per second gives seconds, so 20 us / 1e6 = 2e-5.
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        seconds_[name] = run.GetAdjustedCPUTime() / unit;
        manualSeconds_[name] = run.GetAdjustedRealTime() / unit;
        for (const auto& [counter, value] : run.counters)
            counters_[name][counter] = value.value;
    }
}

// Works from what ReportRuns stored, so call it after the benchmarks have run.
void Figures::printSummary(std::ostream& out) const
{
    // CPU time rather than the wall clock: the work is single-threaded, and other load on the
    // machine inflates it far less.
    out << "\nFigures against their targets (medians of the repetitions; CPU time of the process, or of\n"
           "the thread for the moves, which time themselves and their floor in turns)\n";
    int checked = 0;
    int missed = 0;
    for (const Target& target : targets_) {
        const auto found = seconds_.find(target.name);
        if (found == seconds_.end())
            continue; // filtered out of this run
        std::string figure;
        std::string limit;
        bool met = false;
        switch (target.kind) {
        case Target::Time:
            figure = formatSeconds(found->second);
            limit = "<= " + formatSeconds(target.most);
            met = found->second <= target.most;
            break;
        case Target::Ratio: {
            // Inside the switch, continue moves on to the next target, so one without its counters
            // counts as neither checked nor missed.
            const auto counters = counters_.find(target.name);
            if (counters == counters_.end() || !counters->second.count("ratio")
                || !counters->second.count("floor_us"))
                continue;
            const double ratio = counters->second.at("ratio");
            // The ratio is a median of its own, so it may differ slightly from the quotient of the
            // two medians shown.
            figure = formatSeconds(manualSeconds_.at(target.name)) + " / "
                + formatSeconds(counters->second.at("floor_us") * 1e-6) + " = " + formatNumber("%.3f", ratio);
            limit = "<= " + formatNumber("%.2f", target.most) + " x floor";
            met = ratio <= target.most;
            break;
        }
        case Target::Counter: {
            const auto counters = counters_.find(target.name);
            if (counters == counters_.end() || !counters->second.count(target.counter))
                continue;
            const double value = counters->second.at(target.counter);
            figure = target.counter + " " + formatNumber("%.3f", value);
            limit = "<= " + formatNumber("%.3f", target.most);
            met = value <= target.most;
            break;
        }
        }
        ++checked;
        missed += met ? 0 : 1;
        char line[256];
        std::snprintf(line, sizeof line, "  %-44s %-40s %-18s %s\n", target.name.c_str(), figure.c_str(),
            limit.c_str(), met ? "met" : "MISSED");
        out << line;
    }
    // Kept apart so that a run with no matching target does not claim that every one was met.
    if (checked == 0)
        out << "no benchmark with a target ran\n";
    else if (missed == 0)
        out << "every target met (" << checked << ")\n";
    else
        out << missed << " of " << checked << " targets missed\n";
}
