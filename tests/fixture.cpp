// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixture.h"

#include "handlers.h"
#include "look.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QSpontaneKeyEvent>
#include <QTimer>

namespace filonas::testing {

namespace {

// Lets a test drive the program with nobody at the screen. RecordingRuntime takes the place of
// dialogs, links and the exit: it notes them in public members that the test reads, and answers
// questions from a queue the test fills beforehand. The free functions find widgets by object name
// inside a loaded screen, act on them, then flush deferred deletions so that an unloaded window is
// really gone. ProgramSuite builds a runtime before a test and destroys it after.
QString entry(const QString& title, const QString& message) { return title + u'|' + message; }

} // namespace

RecordingRuntime::RecordingRuntime()
    : Runtime(onClick, onClose)
{
}

bool RecordingRuntime::askYesNo(const QString& message, const QString& title)
{
    questions << entry(title, message);
    // qFail marks the test as failed but does not leave this function, so a value must still be
    // returned: false, as if the answer were no.
    if (answers.empty()) {
        QTest::qFail("a yes/no question was asked that the test did not expect", __FILE__, __LINE__);
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingRuntime::warn(const QString& message, const QString& title)
{
    warnings << entry(title, message);
}

void RecordingRuntime::end()
{
    // Leaving the event loop would also end the suite's own loops: the real exit is
    // checked on the running program instead.
    ended = true;
    unloadAll();
}

void RecordingRuntime::openUrl(const QUrl& url) { openedLinks << url; }

QList<ScreenId> loadedScreens(const Runtime& runtime)
{
    QList<ScreenId> result;
    for (int i = 0; i < kScreenCount; ++i)
        if (runtime.isLoaded(ScreenId(i)))
            result << ScreenId(i);
    return result;
}

QList<ScreenId> openScreens(const Runtime& runtime)
{
    QList<ScreenId> result;
    for (ScreenId id : loadedScreens(runtime))
        if (runtime.window(id)->isVisible())
            result << id;
    return result;
}

QPushButton* button(const Runtime& runtime, ScreenId screen, const char* name)
{
    QWidget* window = runtime.window(screen);
    // Null both without a window and without a button of that name; click() turns either into a
    // test failure.
    return window ? window->findChild<QPushButton*>(QLatin1StringView(name)) : nullptr;
}

QLineEdit* box(const Runtime& runtime, ScreenId screen, const char* name)
{
    QWidget* window = runtime.window(screen);
    return window ? window->findChild<QLineEdit*>(QLatin1StringView(name)) : nullptr;
}

void click(const Runtime& runtime, ScreenId screen, const char* name)
{
    QPushButton* target = button(runtime, screen, name);
    if (!target) {
        QTest::qFail(
            qPrintable(QStringLiteral("no button %1 on the open screen").arg(QLatin1StringView(name))),
            __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(target, Qt::LeftButton);
    // The click may have unloaded the button's own screen, so target must not be used from here
    // on.
    releaseUnloaded();
}

void type(const Runtime& runtime, ScreenId screen, const char* name, const QString& text)
{
    QLineEdit* target = box(runtime, screen, name);
    if (!target) {
        QTest::qFail(qPrintable(QStringLiteral("no box %1 on the open screen").arg(QLatin1StringView(name))),
            __FILE__, __LINE__);
        return;
    }
    // With everything selected, insert() replaces the old content, so an empty text clears the
    // box.
    target->selectAll();
    target->insert(text);
}

void closeFromFrame(QWidget* window)
{
    // Spontaneous, as the toolkit marks what comes from the window system, unlike a close() of
    // the program's own; delivered as QTest delivers its keys, which sendEvent would unmark.
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window, &event);
    releaseUnloaded();
}

// The null receiver covers all objects; their deleteLater() would otherwise wait for the event
// loop.
void releaseUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void guardAgainstModalBoxes(int milliseconds)
{
    QTimer::singleShot(milliseconds, qApp, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The title is copied before close(), which may destroy the box.
            const QByteArray what = "a modal box was left open: " + modal->windowTitle().toUtf8();
            modal->close();
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        }
    });
}

QWidget* ProgramSuite::openAlone(ScreenId screen)
{
    if (screen != ScreenId::Form1)
        runtime->unload(ScreenId::Form1);
    runtime->show(screen);
    releaseUnloaded();
    return runtime->window(screen);
}

void ProgramSuite::init()
{
    runtime = std::make_unique<RecordingRuntime>();
    runtime->start();
}

void ProgramSuite::cleanup()
{
    // The runtime goes first, so that deletions posted by its destruction are carried out on the
    // next line and not during the following test.
    runtime.reset();
    releaseUnloaded();
}

void prepareApplication(QApplication& app) { look::applyToApplication(app); }

} // namespace filonas::testing
