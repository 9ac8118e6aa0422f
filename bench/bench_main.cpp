// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every in-process benchmark, offscreen unless a platform is chosen, with the program's look.
// Each figure is the median of a few repetitions unless the command line asks otherwise.
#include "figures.h"
#include "look.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <iostream>
#include <vector>

void registerMeasureBenchmarks(Figures& figures);
void registerScreenBenchmarks(Figures& figures);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    filonas::look::applyToApplication(app);

    // Defaults first, so that the same options given on the command line win.
    char repetitions[] = "--benchmark_repetitions=5";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    // Repetitions of different benchmarks take turns, so that a burst of load elsewhere does not
    // fall on all of one.
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments{argv[0], repetitions, aggregates, minTime, interleaving};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    Figures figures;
    registerMeasureBenchmarks(figures);
    registerScreenBenchmarks(figures);
    benchmark::RunSpecifiedBenchmarks(&figures);
    figures.printSummary(std::cout);
    benchmark::Shutdown();
    return 0;
}
