// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every widget suite shares: the offscreen platform unless a display is chosen,
// the program's look, and a runtime whose modal boxes and outside calls are recorded
// instead of waiting for a person.
#pragma once

#include "runtime.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <deque>
#include <memory>

namespace filonas::testing {

class RecordingRuntime : public Runtime {
public:
    RecordingRuntime();

    bool askYesNo(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;
    void end() override;
    void openUrl(const QUrl& url) override;

    std::deque<bool> answers; // what the yes/no questions will be answered, in turn
    QStringList questions; // "title|message" of each question asked
    QStringList warnings; // "title|message" of each warning shown
    QList<QUrl> openedLinks;
    bool ended = false;
};

// Loaded screens, in screen order.
QList<ScreenId> loadedScreens(const Runtime& runtime);
// Loaded and visible on the desktop.
QList<ScreenId> openScreens(const Runtime& runtime);

QPushButton* button(const Runtime& runtime, ScreenId screen, const char* name);
QLineEdit* box(const Runtime& runtime, ScreenId screen, const char* name);

// Clicks a screen's button as a user would, then lets unloaded screens go.
void click(const Runtime& runtime, ScreenId screen, const char* name);
void type(const Runtime& runtime, ScreenId screen, const char* name, const QString& text);
// Asks the window to close as its frame's close box or Alt+F4 does.
void closeFromFrame(QWidget* window);
void releaseUnloaded();

// Fails the running test if a real modal box is still up after the given time, and closes it,
// so that a suite never waits forever for a person.
void guardAgainstModalBoxes(int milliseconds = 5000);

void prepareApplication(QApplication& app);

// A suite whose every test starts on a fresh program showing its main menu.
class ProgramSuite : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<RecordingRuntime> runtime;

    // The screen open alone, as the menu would leave it, with the menu's widgets released.
    QWidget* openAlone(ScreenId screen);

private slots:
    void init();
    void cleanup();
};

} // namespace filonas::testing

// QTEST_MAIN, with the offscreen platform forced unless one is set and the program's look applied.
#define FILONAS_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        filonas::testing::prepareApplication(app);                                                           \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
