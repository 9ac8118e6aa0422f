// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds on every screen, asked through the toolkit's accessibility
// interfaces as the desktop's bridge asks them: a window with the screen's title (the About
// screen a dialog that reads out its texts), every box and button named in Arabic, a box's
// value whole, the drawings described, and buttons that can be pressed.
#include "design.h"
#include "fixture.h"
#include "settings.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <algorithm>
#include <memory>

using namespace filonas;
using namespace filonas::testing;

Q_DECLARE_METATYPE(filonas::ScreenId)

namespace {

QString qtext(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QList<QAccessibleInterface*> accessibleChildren(QAccessibleInterface* parent)
{
    QList<QAccessibleInterface*> result;
    for (int i = 0; i < parent->childCount(); ++i)
        result << parent->child(i);
    return result;
}

// The texts of the labels a screen reader reads out for a control.
QStringList labelTexts(QAccessibleInterface* control)
{
    QStringList result;
    const auto relations = control->relations(QAccessible::Label);
    for (const auto& [label, relation] : relations)
        result << label->text(QAccessible::Name);
    return result;
}

bool hasArabic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

void addScreenRows()
{
    QTest::addColumn<ScreenId>("screen");
    for (int i = 0; i < kScreenCount; ++i)
        QTest::newRow(design(ScreenId(i)).name.data()) << ScreenId(i);
}

} // namespace

class AccessibilityTest : public ProgramSuite {
    Q_OBJECT

private:
private slots:
    void everyScreenIsAWindowTitledAsItsScreen_data() { addScreenRows(); }
    void everyScreenIsAWindowTitledAsItsScreen()
    {
        QFETCH(ScreenId, screen);
        QAccessibleInterface* window = accessible(openAlone(screen));
        QCOMPARE(window->role(), screen == ScreenId::Form8 ? QAccessible::Dialog : QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), qtext(design(screen).title));

        // Reached from the application, as a screen reader walks the desktop.
        const auto topLevels = accessibleChildren(accessible(qApp));
        QCOMPARE(topLevels.size(), 1);
        QCOMPARE(topLevels.front()->object(), window->object());
    }

    void everyBoxAndButtonIsNamedInArabic_data() { addScreenRows(); }
    void everyBoxAndButtonIsNamedInArabic()
    {
        QFETCH(ScreenId, screen);
        QAccessibleInterface* window = accessible(openAlone(screen));
        int boxes = 0, buttons = 0;
        for (QAccessibleInterface* control : accessibleChildren(window)) {
            const QString name = control->text(QAccessible::Name);
            const QByteArray what = control->object()->objectName().toLatin1();
            switch (control->role()) {
            case QAccessible::EditableText:
                ++boxes;
                QVERIFY2(hasArabic(name), what);
                QCOMPARE(labelTexts(control), QStringList{name});
                break;
            case QAccessible::Button:
                ++buttons;
                QCOMPARE(name, qobject_cast<QPushButton*>(control->object())->text());
                // The About screen's contact button reads out the address it shows.
                QVERIFY2(hasArabic(name) || name.contains(u'@'), what);
                QVERIFY(control->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::pressAction()));
                break;
            default:
                break;
            }
        }
        QVERIFY(buttons > 0);
        if (!design(screen).resultBox.empty())
            QCOMPARE(
                accessible(box(*runtime, screen, design(screen).resultBox.data()))->text(QAccessible::Name),
                QStringLiteral(u"الناتج"));
        else
            QCOMPARE(boxes, 0);
    }

    // A dialog is read out whole as it opens, its name and then its description: the About
    // screen's texts, in the order they stand. Its contact button says what it does.
    void theAboutScreenReadsOutItsTexts()
    {
        QAccessibleInterface* about = accessible(openAlone(ScreenId::Form8));
        QCOMPARE(about->text(QAccessible::Description).split(u'\n'),
            (QStringList{
                QStringLiteral(u"برنامج فيلوناس"), QStringLiteral(u"برمجة وتصميم"), qtext(kAuthorName)}));
        QAccessibleInterface* contact = accessible(button(*runtime, ScreenId::Form8, "Command1"));
        QCOMPARE(contact->text(QAccessible::Name), qtext(kContactAddress));
        QCOMPARE(contact->text(QAccessible::Description),
            QStringLiteral(u"يفتح برنامج البريد لكتابة رسالة إلى هذا العنوان"));
        QVERIFY(button(*runtime, ScreenId::Form8, "Command1")->toolTip().isEmpty());
    }

    // A screen reader builds the line it speaks from the runs of the text's attributes: a run
    // that stops short of the end cuts the number it says.
    void aBoxsValueIsOneRunOfAttributes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("Western digits") << QStringLiteral("308");
        QTest::newRow("Arabic-Indic digits") << QStringLiteral(u"٣٠٨");
        QTest::newRow("fraction") << QStringLiteral("0.78571427");
        QTest::newRow("empty") << QString();
    }
    void aBoxsValueIsOneRunOfAttributes()
    {
        QFETCH(QString, value);
        for (int i = 1; i < kScreenCount; ++i) {
            const auto screen = ScreenId(i);
            QWidget* window = openAlone(screen);
            for (QLineEdit* each : window->findChildren<QLineEdit*>()) {
                each->setText(value);
                QAccessibleTextInterface* text = accessible(each)->textInterface();
                QVERIFY(text);
                QCOMPARE(text->text(0, text->characterCount()), value);
                for (int offset = 0; offset <= value.size(); ++offset) {
                    int start = -1, end = -1;
                    text->attributes(offset, &start, &end);
                    QCOMPARE(start, 0);
                    QCOMPARE(end, int(value.size()));
                }
            }
        }
    }

    // Where a screen reader's review or a magnifier looks for each character: where the box
    // draws it, centred or scrolled, as the box's own hit testing finds it.
    void aBoxsCharactersAreWhereTheBoxDrawsThem_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("cursor");
        QTest::newRow("centred") << QStringLiteral("308") << 0;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral(u"٣٠٨") << 3;
        QTest::newRow("scrolled to its end") << QStringLiteral("3.1415927e+30 + 2.7182817e+30") << 29;
        QTest::newRow("scrolled to its start") << QStringLiteral("3.1415927e+30 + 2.7182817e+30") << 0;
    }
    void aBoxsCharactersAreWhereTheBoxDrawsThem()
    {
        QFETCH(QString, value);
        QFETCH(int, cursor);
        QWidget* window = openAlone(ScreenId::Form4);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QLineEdit* result = box(*runtime, ScreenId::Form4, "T3");
        result->setText(value);
        result->setCursorPosition(cursor);
        window->grab(); // draws the box, which settles where its text stands
        QAccessibleTextInterface* text = accessible(result)->textInterface();
        int shown = 0;
        for (int offset = 0; offset < value.size(); ++offset) {
            const QRect character = text->characterRect(offset);
            const QRect local(result->mapFromGlobal(character.topLeft()), character.size());
            if (!result->rect().contains(local))
                continue;
            ++shown;
            const QByteArray what = QByteArray::number(offset);
            QVERIFY2(local.width() > 1, what);
            // Its two edges are the box's caret places before and after it.
            QCOMPARE(result->cursorPositionAt(QPoint(local.left(), local.center().y())), offset);
            QCOMPARE(result->cursorPositionAt(QPoint(local.left() + local.width(), local.center().y())),
                offset + 1);
            QCOMPARE(text->offsetAtPoint(character.center()), offset);
        }
        QVERIFY(shown >= std::min(int(value.size()), 8));
    }

    void theSolidsDrawingsAreDescribed_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("description");
        QTest::newRow("cuboid") << ScreenId::Form2 << QStringLiteral(u"رسم متوازي المستطيلات");
        QTest::newRow("cube") << ScreenId::Form3 << QStringLiteral(u"رسم المكعب");
        QTest::newRow("cylinder") << ScreenId::Form4 << QStringLiteral(u"رسم الأسطوانة");
    }
    void theSolidsDrawingsAreDescribed()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QString, description);
        QStringList described;
        for (QAccessibleInterface* control : accessibleChildren(accessible(openAlone(screen))))
            if (control->role() == QAccessible::Graphic)
                described << control->text(QAccessible::Description);
        QCOMPARE(described, QStringList{description});
    }

    // A screen reader presses a button through its action, not with the mouse.
    void pressingAMenuButtonOpensItsScreen_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<ScreenId>("screen");
        const auto row = [](const char16_t* caption, ScreenId screen) {
            QTest::newRow(design(screen).name.data()) << QString::fromUtf16(caption) << screen;
        };
        row(u"متوازي المستطيلات", ScreenId::Form2);
        row(u"المكعب", ScreenId::Form3);
        row(u"الأسطوانة", ScreenId::Form4);
        row(u"المربع", ScreenId::Form5);
        row(u"المستطيل", ScreenId::Form6);
        row(u"الدائرة", ScreenId::Form7);
        row(u"نبذة", ScreenId::Form8);
    }
    void pressingAMenuButtonOpensItsScreen()
    {
        QFETCH(QString, caption);
        QFETCH(ScreenId, screen);
        const auto press = [](QWidget* window, const QString& name) {
            for (QAccessibleInterface* control : accessibleChildren(accessible(window)))
                if (control->role() == QAccessible::Button && control->text(QAccessible::Name) == name) {
                    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    return true;
                }
            return false;
        };
        QVERIFY(press(runtime->window(ScreenId::Form1), caption));
        QTRY_COMPARE(openScreens(*runtime), QList{screen});
        QVERIFY(press(runtime->window(screen), QStringLiteral(u"رجوع")));
        QTRY_COMPARE(openScreens(*runtime), QList{ScreenId::Form1});
    }
};

FILONAS_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
