// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens driven from the keyboard alone, keys sent to whatever has the focus: Space
// presses the focused button, and Enter in a box or Esc anywhere does nothing at all.
#include "design.h"
#include "fixture.h"

#include <memory>

using namespace filonas;
using namespace filonas::testing;

Q_DECLARE_METATYPE(filonas::ScreenId)

namespace {

QString qname(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

// The button on a screen that goes to the target screen.
const ControlDesign* buttonTo(ScreenId from, ScreenId target)
{
    for (const ControlDesign& row : design(from).controls)
        if (row.action.kind == ActionKind::GoTo && row.action.target == target)
            return &row;
    return nullptr;
}

} // namespace

class KeyboardTest : public ProgramSuite {
    Q_OBJECT

private:
    // The screen's window, active with the keyboard focus inside it.
    QWidget* activate(ScreenId screen)
    {
        QWidget* window = runtime->window(screen);
        if (!window)
            return nullptr;
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        return window;
    }

    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private slots:
    void spaceOnAFocusedButtonGoesWhereItLeads_data()
    {
        QTest::addColumn<ScreenId>("screen");
        for (int i = 1; i < kScreenCount; ++i)
            QTest::newRow(design(ScreenId(i)).name.data()) << ScreenId(i);
    }
    void spaceOnAFocusedButtonGoesWhereItLeads()
    {
        QFETCH(ScreenId, screen);
        for (auto [from, to] : {std::pair{ScreenId::Form1, screen}, std::pair{screen, ScreenId::Form1}}) {
            QVERIFY(activate(from));
            const ControlDesign* row = buttonTo(from, to);
            QVERIFY(row);
            button(*runtime, from, row->name.data())->setFocus(Qt::TabFocusReason);
            QCOMPARE(focused(), qname(row->name));
            press(Qt::Key_Space);
            releaseUnloaded();
            QCOMPARE(openScreens(*runtime), QList{to});
        }
    }

    // The cube from the main menu and back, with no mouse.
    void aStudentCanMeasureWithTheKeyboardAlone()
    {
        QVERIFY(activate(ScreenId::Form1));
        press(Qt::Key_Tab);
        press(Qt::Key_Space);
        releaseUnloaded();
        QCOMPARE(openScreens(*runtime), QList{ScreenId::Form3});
        QVERIFY(activate(ScreenId::Form3));
        QCOMPARE(focused(), QStringLiteral("T1"));

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        press(Qt::Key_Tab);
        press(Qt::Key_Space);
        QCOMPARE(box(*runtime, ScreenId::Form3, "T2")->text(), QStringLiteral("27"));

        for (int step = 0; step < 4; ++step)
            press(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Command4"));
        press(Qt::Key_Space);
        releaseUnloaded();
        QCOMPARE(openScreens(*runtime), QList{ScreenId::Form1});
    }

    void enterInABoxAndEscapeAnywhereDoNothing_data()
    {
        QTest::addColumn<ScreenId>("screen");
        for (int i = 0; i < kScreenCount; ++i)
            QTest::newRow(design(ScreenId(i)).name.data()) << ScreenId(i);
    }
    void enterInABoxAndEscapeAnywhereDoNothing()
    {
        QFETCH(ScreenId, screen);
        openAlone(screen);
        QWidget* window = activate(screen);
        QVERIFY(window);
        const auto boxes = window->findChildren<QLineEdit*>();
        for (QLineEdit* each : boxes)
            each->setText(QStringLiteral("12"));

        // Round the whole focus order once, trying the keys on every control.
        const QString first = focused();
        for (int step = 0; step == 0 || focused() != first; ++step) {
            QVERIFY2(step < 32, "Tab never came back to the first control");
            if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                press(Qt::Key_Return);
                press(Qt::Key_Enter);
            }
            press(Qt::Key_Escape);
            releaseUnloaded();
            QCOMPARE(openScreens(*runtime), QList{screen});
            QCOMPARE(runtime->window(screen), window);
            press(Qt::Key_Tab);
        }

        for (QLineEdit* each : boxes)
            QCOMPARE(each->text(), QStringLiteral("12"));
        QVERIFY(runtime->questions.isEmpty());
        QVERIFY(runtime->warnings.isEmpty());
        QVERIFY(runtime->openedLinks.isEmpty());
        QVERIFY(!runtime->ended);
    }
};

FILONAS_TEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
