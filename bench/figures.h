// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The console report, plus the figures that have targets: each benchmark's median (or its
// single run) and counters, printed after the runs against what they should be.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class Figures : public benchmark::ConsoleReporter {
public:
    // The median time of the named benchmark should stay within `seconds`.
    void expectAtMost(const std::string& name, double seconds);
    // Its median "ratio" counter, its time over its floor's in the same iterations, should stay
    // within `most`; the floor's time is its "floor_us" counter.
    void expectRatio(const std::string& name, double most);
    // The named counter of a benchmark should stay within `most`.
    void expectCounterAtMost(const std::string& name, const std::string& counter, double most);

    void ReportRuns(const std::vector<Run>& runs) override;

    void printSummary(std::ostream& out) const;

private:
    struct Target {
        enum Kind { Time, Ratio, Counter } kind;
        std::string name;
        std::string counter;
        double most;
    };
    std::vector<Target> targets_;
    std::map<std::string, double> seconds_; // CPU time
    std::map<std::string, double> manualSeconds_; // as the benchmark timed itself
    std::map<std::string, std::map<std::string, double>> counters_;
};
