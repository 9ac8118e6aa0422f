#include "figures.h"

#include <cstdio>

namespace {

std::string formatSeconds(double seconds) {
    char text[32];
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    return text;
}

std::string formatNumber(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void Figures::expectAtMost(const std::string& name, double seconds) {
    targets_.push_back({Target::Time, name, {}, seconds});
}

void Figures::expectRatio(const std::string& name, const std::string& floor, double most) {
    targets_.push_back({Target::Ratio, name, floor, most});
}

void Figures::expectCounterAtMost(const std::string& name, const std::string& counter, double most) {
    targets_.push_back({Target::Counter, name, counter, most});
}

void Figures::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single)
            continue;
        const std::string& name = run.run_name.function_name;
        seconds_[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counter, value] : run.counters)
            counters_[name][counter] = value.value;
    }
}

void Figures::printSummary(std::ostream& out) const {
    // The process's own time: single-threaded work that other load on the machine inflates far
    // less than it inflates the wall clock.
    out << "\nFigures against their targets (medians of the repetitions, CPU time)\n";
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
            const auto floor = seconds_.find(target.other);
            if (floor == seconds_.end())
                continue;
            const double ratio = found->second / floor->second;
            figure = formatSeconds(found->second) + " / " + formatSeconds(floor->second) + " = "
                + formatNumber("%.3f", ratio);
            limit = "<= " + formatNumber("%.2f", target.most) + " x floor";
            met = ratio <= target.most;
            break;
        }
        case Target::Counter: {
            const auto counters = counters_.find(target.name);
            if (counters == counters_.end() || !counters->second.count(target.other))
                continue;
            const double value = counters->second.at(target.other);
            figure = target.other + " " + formatNumber("%.3f", value);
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
    if (checked == 0)
        out << "no benchmark with a target ran\n";
    else if (missed == 0)
        out << "every target met (" << checked << ")\n";
    else
        out << missed << " of " << checked << " targets missed\n";
}
