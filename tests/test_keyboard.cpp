// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens driven from the keyboard alone, keys sent to whatever has the focus: Space, Return
// and Enter press the focused button, a measurement so pressed takes the focus to its result, and
// Enter in a box or Esc anywhere does nothing at all.
#include "design.h"
#include "fixture.h"

#include <memory>

using namespace filonas;
using namespace filonas::testing;

Q_DECLARE_METATYPE(filonas::ScreenId)
Q_DECLARE_METATYPE(Qt::Key)

namespace {

QString qname(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

void press(Qt::Key key)
{
    QTest::keyClick(
        QApplication::focusWidget(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

// The keys that press a focused button.
constexpr std::pair<const char*, Qt::Key> kPressKeys[]
    = {{"space", Qt::Key_Space}, {"return", Qt::Key_Return}, {"enter", Qt::Key_Enter}};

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
    void aKeyOnAFocusedButtonGoesWhereItLeads_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<Qt::Key>("key");
        for (int i = 1; i < kScreenCount; ++i)
            for (auto [keyName, key] : kPressKeys)
                QTest::addRow("%s %s", design(ScreenId(i)).name.data(), keyName) << ScreenId(i) << key;
    }
    void aKeyOnAFocusedButtonGoesWhereItLeads()
    {
        QFETCH(ScreenId, screen);
        QFETCH(Qt::Key, key);
        for (auto [from, to] : {std::pair{ScreenId::Form1, screen}, std::pair{screen, ScreenId::Form1}}) {
            QVERIFY(activate(from));
            const ControlDesign* row = buttonTo(from, to);
            QVERIFY(row);
            button(*runtime, from, row->name.data())->setFocus(Qt::TabFocusReason);
            QCOMPARE(focused(), qname(row->name));
            press(key);
            releaseUnloaded();
            QCOMPARE(openScreens(*runtime), QList{to});
        }
    }

    // A screen reader reads out whatever takes the focus: a measurement pressed from the keyboard
    // takes it to the result box, written after the focus came. A click of the pointer leaves the
    // focus on the button, as a student with a mouse is used to.
    void aMeasurementPressedByKeyTakesTheFocusToItsResult_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<Qt::Key>("key");
        for (int i = 1; i < kScreenCount; ++i) {
            if (design(ScreenId(i)).resultBox.empty())
                continue;
            for (auto [keyName, key] : kPressKeys)
                QTest::addRow("%s %s", design(ScreenId(i)).name.data(), keyName) << ScreenId(i) << key;
            QTest::addRow("%s pointer", design(ScreenId(i)).name.data()) << ScreenId(i) << Qt::Key_unknown;
        }
    }
    void aMeasurementPressedByKeyTakesTheFocusToItsResult()
    {
        QFETCH(ScreenId, screen);
        QFETCH(Qt::Key, key);
        openAlone(screen);
        QWidget* window = activate(screen);
        QVERIFY(window);
        const ScreenDesign& layout = design(screen);
        QLineEdit* result = box(*runtime, screen, layout.resultBox.data());
        QString resultWhenFocused;
        connect(result, &QLineEdit::textChanged, result,
            [&] { resultWhenFocused = QApplication::focusWidget() == result ? result->text() : QString(); });
        for (const ControlDesign& row : layout.controls)
            if (row.kind == ControlKind::TextBox && row.name != layout.resultBox)
                box(*runtime, screen, row.name.data())->setText(QStringLiteral("2"));
        for (const ControlDesign& row : layout.controls) {
            if (row.action.kind != ActionKind::Measure)
                continue;
            QPushButton* measure = button(*runtime, screen, row.name.data());
            measure->setFocus(Qt::TabFocusReason);
            result->clear();
            if (key == Qt::Key_unknown) {
                QTest::mouseClick(measure, Qt::LeftButton);
                QCOMPARE(focused(), qname(row.name));
                QVERIFY(!result->text().isEmpty());
            } else {
                press(key);
                QCOMPARE(focused(), qname(layout.resultBox));
                QVERIFY(!result->text().isEmpty());
                QCOMPARE(resultWhenFocused, result->text());
                QVERIFY(!result->hasSelectedText());
            }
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
        press(Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("T2"));
        QCOMPARE(box(*runtime, ScreenId::Form3, "T2")->text(), QStringLiteral("27"));

        // Back to the next measurement in one key, on to Back in another.
        press(Qt::Key_Backtab);
        QCOMPARE(focused(), QStringLiteral("Command3"));
        press(Qt::Key_Space);
        QCOMPARE(box(*runtime, ScreenId::Form3, "T2")->text(), QStringLiteral("54"));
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
