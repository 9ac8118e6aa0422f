// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's screens through their real widgets, offscreen: a measurement click, a move
// from the main menu to a screen and back, the same move made of plain Qt widgets as its
// floor, and resident memory over many round trips.
#include "design.h"
#include "figures.h"
#include "handlers.h"
#include "look.h"
#include "runtime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

using filonas::ActionKind;
using filonas::ControlDesign;
using filonas::ControlKind;
using filonas::ScreenDesign;
using filonas::ScreenId;

struct NamedScreen {
    ScreenId id;
    const char* name;
};

constexpr NamedScreen kScreens[] = {
    {ScreenId::Form2, "cuboid"},
    {ScreenId::Form3, "cube"},
    {ScreenId::Form4, "cylinder"},
    {ScreenId::Form5, "square"},
    {ScreenId::Form6, "rectangle"},
    {ScreenId::Form7, "circle"},
    {ScreenId::Form8, "about"},
};

constexpr int kRoundTrips = 1000;

QString qtext(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
QString qname(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

template <typename Widget> Widget* child(const QWidget* window, std::string_view name)
{
    return window ? window->findChild<Widget*>(qname(name), Qt::FindDirectChildrenOnly) : nullptr;
}

// The design name of the first button on `from` that goes to `to`.
std::string_view buttonGoingTo(ScreenId from, ScreenId to)
{
    for (const ControlDesign& row : filonas::design(from).controls)
        if (row.kind == ControlKind::Button && row.action.kind == ActionKind::GoTo && row.action.target == to)
            return row.name;
    return {};
}

bool isCalculator(ScreenId id)
{
    for (const ControlDesign& row : filonas::design(id).controls)
        if (row.action.kind == ActionKind::Measure)
            return true;
    return false;
}

// Runs the event loop until the given window has received its paint event; children paint
// in the same pass, before the loop returns. Watching starts at construction, so make one
// before the click or show that leads to the paint.
class PaintWait : public QObject {
public:
    PaintWait() { qApp->installEventFilter(this); }
    ~PaintWait() override { qApp->removeEventFilter(this); }

    bool until(const QWidget* window)
    {
        QElapsedTimer timer;
        timer.start();
        while (!window || painted_ != window) {
            if (timer.hasExpired(5000))
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            painted_ = watched;
        return false;
    }

private:
    const QObject* painted_ = nullptr;
};

void releaseUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Clicks the named button on an open screen and waits for `next` to be painted.
bool clickThrough(const filonas::Runtime& runtime, ScreenId on, std::string_view button, ScreenId next)
{
    auto* target = child<QPushButton>(runtime.window(on), button);
    if (!target)
        return false;
    PaintWait wait;
    target->click();
    const bool painted = wait.until(runtime.window(next));
    releaseUnloaded();
    return painted;
}

// What students type, in every box of a calculator; results stay far from overflowing.
const std::vector<std::array<QString, 3>>& typedInputs()
{
    static const std::vector<std::array<QString, 3>> inputs{
        {QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("3")},
        {QStringLiteral("12.5"), QStringLiteral("4.25"), QStringLiteral("0.1")},
        {QStringLiteral(u"٣٫٥"), QStringLiteral(u"١٢"), QStringLiteral(u"٧")},
        {QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("-0.5")},
    };
    return inputs;
}

struct Calculator {
    std::vector<QPushButton*> buttons; // its measurement buttons
    std::vector<QLineEdit*> inputs;
    QLineEdit* result = nullptr;
};

Calculator findCalculator(const filonas::Runtime& runtime, ScreenId id)
{
    const ScreenDesign& screen = filonas::design(id);
    const QWidget* window = runtime.window(id);
    Calculator calculator;
    int inputCount = 0;
    for (const ControlDesign& row : screen.controls) {
        if (row.action.kind != ActionKind::Measure)
            continue;
        calculator.buttons.push_back(child<QPushButton>(window, row.name));
        inputCount = measure::inputCount(row.action.formula);
    }
    constexpr std::array<std::string_view, 3> kInputNames{"T1", "T2", "T3"};
    for (int i = 0; i < inputCount; ++i)
        calculator.inputs.push_back(child<QLineEdit>(window, kInputNames[i]));
    calculator.result = child<QLineEdit>(window, screen.resultBox);
    return calculator;
}

// One click as a student makes it: type every box, click a measurement, read the answer.
QString measureOnce(const Calculator& calculator, std::size_t turn)
{
    const auto& typed = typedInputs()[turn % typedInputs().size()];
    for (std::size_t i = 0; i < calculator.inputs.size(); ++i)
        calculator.inputs[i]->setText(typed[i]);
    calculator.buttons[turn % calculator.buttons.size()]->click();
    return calculator.result->text();
}

void measurementClick(benchmark::State& state, ScreenId id)
{
    filonas::Runtime runtime(filonas::onClick, filonas::onClose);
    {
        PaintWait wait;
        runtime.show(id);
        wait.until(runtime.window(id));
    }
    const Calculator calculator = findCalculator(runtime, id);
    std::size_t turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(measureOnce(calculator, turn++));
    if (calculator.result->text().isEmpty())
        state.SkipWithError("the result box stayed empty");
}

QPixmap plainPicture(std::string_view file) { return QPixmap(QStringLiteral(":/assets/") + qname(file)); }

// The floor: the same screen put together from plain Qt widgets, with the same pictures,
// texts, fonts and places, and nothing drawn or decoded by our own code.
QWidget* buildPlainWindow(const ScreenDesign& screen)
{
    using filonas::twipsToPixels;
    auto* window = new QWidget;
    window->setWindowTitle(qtext(screen.title));
    window->setFixedSize(twipsToPixels(screen.clientWidth), twipsToPixels(screen.clientHeight));
    window->move(twipsToPixels(screen.placeX), twipsToPixels(screen.placeY));
    auto* background = new QLabel(window);
    const QPixmap picture = plainPicture(screen.background);
    background->setPixmap(picture);
    background->setGeometry(0, 0, picture.width(), picture.height());

    for (const ControlDesign& row : screen.controls) {
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(qtext(row.text), window);
            label->setFrameShape(QFrame::Box);
            label->setAlignment(Qt::AlignCenter);
            widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(window);
            box->setAlignment(Qt::AlignCenter);
            widget = box;
            break;
        }
        case ControlKind::Button:
            widget = new QPushButton(qtext(row.text), window);
            break;
        case ControlKind::Image: {
            auto* image = new QLabel(window);
            image->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            image->setPixmap(plainPicture(row.picture));
            widget = image;
            break;
        }
        }
        widget->setObjectName(qname(row.name));
        widget->setFont(filonas::look::font(row.font));
        widget->setGeometry(
            twipsToPixels(row.x), twipsToPixels(row.y), twipsToPixels(row.width), twipsToPixels(row.height));
    }
    return window;
}

QWidget* showPlainWindow(ScreenId id)
{
    QWidget* window = buildPlainWindow(filonas::design(id));
    PaintWait wait;
    window->show();
    if (wait.until(window))
        return window;
    delete window;
    return nullptr;
}

// This thread's own time, which other load on the machine inflates far less than the wall clock.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The move from the menu to a screen and back, and the same move between plain windows, in
// turns and each timed on its own, so that whatever else the machine does falls on both alike.
// The time reported is the program's move; the plain windows' is the floor_us counter.
void screenMove(benchmark::State& state, ScreenId id)
{
    filonas::Runtime runtime(filonas::onClick, filonas::onClose);
    {
        PaintWait wait;
        runtime.start();
        wait.until(runtime.window(ScreenId::Form1));
    }
    const std::string_view there = buttonGoingTo(ScreenId::Form1, id);
    const std::string_view back = buttonGoingTo(id, ScreenId::Form1);
    QWidget* plainMenu = showPlainWindow(ScreenId::Form1);
    double ours = 0;
    double floor = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        const bool moved = clickThrough(runtime, ScreenId::Form1, there, id)
            && clickThrough(runtime, id, back, ScreenId::Form1);
        const double middle = threadSeconds();
        delete plainMenu;
        QWidget* plainScreen = showPlainWindow(id);
        const bool plainMoved = plainScreen != nullptr;
        delete plainScreen;
        plainMenu = showPlainWindow(ScreenId::Form1);
        const double end = threadSeconds();
        if (!moved || !plainMoved || !plainMenu) {
            state.SkipWithError("a window was not painted");
            break;
        }
        state.SetIterationTime(middle - start);
        ours += middle - start;
        floor += end - middle;
    }
    delete plainMenu;
    state.counters["floor_us"] = benchmark::Counter(floor * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
}

// The kernel's count of this process's pages in memory. Read as a stream: /proc files report
// a size of zero, so QFile sees them as empty.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Every screen from the menu and back, with a measurement on each calculator.
bool roundTrip(const filonas::Runtime& runtime)
{
    for (const NamedScreen& screen : kScreens) {
        if (!clickThrough(runtime, ScreenId::Form1, buttonGoingTo(ScreenId::Form1, screen.id), screen.id))
            return false;
        if (isCalculator(screen.id)) {
            const Calculator calculator = findCalculator(runtime, screen.id);
            for (std::size_t turn = 0; turn < calculator.buttons.size(); ++turn)
                measureOnce(calculator, turn);
        }
        if (!clickThrough(runtime, screen.id, buttonGoingTo(screen.id, ScreenId::Form1), ScreenId::Form1))
            return false;
    }
    return true;
}

void memoryOverRoundTrips(benchmark::State& state)
{
    filonas::Runtime runtime(filonas::onClick, filonas::onClose);
    {
        PaintWait wait;
        runtime.start();
        wait.until(runtime.window(ScreenId::Form1));
    }
    double first = 0;
    double second = 0;
    double last = 0;
    for (auto _ : state) {
        bool painted = roundTrip(runtime);
        first = residentMiB();
        painted = painted && roundTrip(runtime);
        second = residentMiB();
        for (int round = 2; round < kRoundTrips && painted; ++round)
            painted = roundTrip(runtime);
        last = residentMiB();
        if (!painted)
            state.SkipWithError("a screen was not painted");
    }
    // The allocator keeps what the second round freed for reuse; from there on the figure is flat.
    state.counters["first_round_MiB"] = first;
    state.counters["second_round_MiB"] = second;
    state.counters["after_1000_MiB"] = last;
    state.counters["growth_MiB"] = last - first;
}

} // namespace

void registerScreenBenchmarks(Figures& figures)
{
    for (const NamedScreen& screen : kScreens) {
        if (!isCalculator(screen.id))
            continue;
        const std::string name = std::string("click/") + screen.name;
        benchmark::RegisterBenchmark(name.c_str(), measurementClick, screen.id)
            ->Unit(benchmark::kMicrosecond);
        figures.expectAtMost(name, 20e-6);
    }
    for (const NamedScreen& screen : kScreens) {
        const std::string name = std::string("move/") + screen.name;
        benchmark::RegisterBenchmark(name.c_str(), screenMove, screen.id)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        figures.expectRatio(name, 1.0);
    }
    const std::string memory = "memory/" + std::to_string(kRoundTrips) + " round trips";
    benchmark::RegisterBenchmark(memory.c_str(), memoryOverRoundTrips)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kSecond);
    figures.expectCounterAtMost(memory, "growth_MiB", 1.0);
}
