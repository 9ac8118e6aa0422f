// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds on every screen, asked through the toolkit's accessibility
// interfaces as the desktop's bridge asks them: a window with the screen's title, every box
// and button named in Arabic, the drawings described, and buttons that can be pressed.
#include "design.h"
#include "fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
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
        QCOMPARE(window->role(), QAccessible::Window);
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
