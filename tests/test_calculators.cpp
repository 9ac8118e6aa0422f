// The six calculators driven through their real widgets: type, click, read the result box.
// Every expected value is worked out by hand from the formulas, with pi taken as 22/7.
#include "design.h"
#include "fixture.h"

#include <memory>

using namespace filonas;
using namespace filonas::testing;

Q_DECLARE_METATYPE(filonas::ScreenId)

namespace {

const QString kTooLarge = QStringLiteral(u"خطأ|العدد كبير جدًا، ولا يمكن حساب الناتج.");

const char* resultBox(ScreenId screen) { return design(screen).resultBox.data(); }

} // namespace

class CalculatorsTest : public ProgramSuite {
    Q_OBJECT

private:
    // Types "T1=..;T2=.." into the open screen's boxes.
    void typeAll(ScreenId screen, const QString& inputs)
    {
        for (const QString& entry : inputs.split(u';', Qt::SkipEmptyParts)) {
            const qsizetype equals = entry.indexOf(u'=');
            type(*runtime, screen, entry.left(equals).toLatin1().constData(), entry.mid(equals + 1));
        }
    }

private slots:
    void everyMeasurementShowsItsResult_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");

        const auto row = [](const char* name, ScreenId screen, const char* inputs, const char* button,
                             const QString& expected) {
            QTest::newRow(name) << screen << QString::fromUtf8(inputs) << QString::fromLatin1(button)
                                << expected;
        };
        using enum ScreenId;
        row("cuboid volume", Form2, "T1=2;T2=3;T3=4", "Command1", "24");
        row("cuboid lateral area", Form2, "T1=2;T2=3;T3=4", "Command2", "40");
        row("cuboid total area", Form2, "T1=2;T2=3;T3=4", "Command3", "52");
        row("cuboid ignores what its result box holds", Form2, "T1=2;T2=3;T3=4;T4=1e39", "Command1", "24");
        row("cube volume", Form3, "T1=3", "Command1", "27");
        row("cube lateral area", Form3, "T1=3", "Command2", "36");
        row("cube total area", Form3, "T1=3", "Command3", "54");
        row("cylinder volume", Form4, "T1=7;T2=2", "Command1", "308");
        row("cylinder lateral area", Form4, "T1=7;T2=2", "Command2", "88");
        row("cylinder total area", Form4, "T1=7;T2=2", "Command3", "396");
        row("cylinder of radius 0 has no volume", Form4, "T1=0;T2=5", "Command1", "0");
        row("cylinder of radius 0 has no area", Form4, "T1=0;T2=5", "Command3", "0");
        row("square area", Form5, "T1=5", "Command1", "25");
        row("square perimeter", Form5, "T1=5", "Command2", "20");
        row("square of negative side: area", Form5, "T1=-3", "Command1", "9");
        row("square of negative side: perimeter", Form5, "T1=-3", "Command2", "-12");
        row("letters after the number are ignored", Form5, "T1=5abc", "Command1", "25");
        row("rectangle area", Form6, "T1=6;T2=4", "Command1", "24");
        row("rectangle perimeter", Form6, "T1=6;T2=4", "Command2", "20");
        // 0.1 is taken as the single nearest it: 0.1f squared rounds up to 0.010000001, where
        // the double 0.1 would have given 0.01.
        row("0.1 is used as a single", Form6, "T1=0.1;T2=0.1", "Command1", "0.010000001");
        row("circle area", Form7, "T1=7", "Command1", "154");
        row("circle perimeter", Form7, "T1=7", "Command2", "44");
        row("circle of radius one half", Form7, "T1=0.5", "Command1", "0.78571427");
        row("circle perimeter of 0.3", Form7, "T1=0.3", "Command2", "1.8857144");
        row("empty cuboid", Form2, "", "Command3", "0");
        row("empty cube", Form3, "", "Command1", "0");
        row("empty cylinder", Form4, "", "Command2", "0");
        row("empty square", Form5, "", "Command2", "0");
        row("empty rectangle", Form6, "", "Command1", "0");
        row("empty circle", Form7, "", "Command2", "0");
        row("text without a number reads as 0", Form6, "T1=abc;T2=4", "Command2", "8");
        row("Arabic-Indic digits answer in kind", Form7, "T1=٧", "Command1", QStringLiteral(u"١٥٤"));
    }
    void everyMeasurementShowsItsResult()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QString, inputs);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        openAlone(screen);
        typeAll(screen, inputs);
        const QByteArray name = button.toLatin1();
        click(*runtime, screen, name.constData());
        QCOMPARE(box(*runtime, screen, resultBox(screen))->text(), expected);
        // The same click again, nothing changed, shows the same text.
        click(*runtime, screen, name.constData());
        QCOMPARE(box(*runtime, screen, resultBox(screen))->text(), expected);
        QVERIFY(runtime->warnings.isEmpty());
    }

    void aNumberTooLargeWarnsAndLeavesTheResult_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("button");

        using enum ScreenId;
        QTest::newRow("typed beyond a single") << Form6 << "T1=1e39;T2=1"
                                               << "Command1";
        QTest::newRow("typed beyond a double") << Form3 << "T1=1e400"
                                               << "Command2";
        QTest::newRow("cube volume overflows") << Form3 << "T1=1e13"
                                               << "Command1";
        QTest::newRow("square area overflows") << Form5 << "T1=2e19"
                                               << "Command1";
        QTest::newRow("cuboid product overflows") << Form2 << "T1=1e20;T2=1e20;T3=1"
                                                  << "Command1";
        QTest::newRow("negative overflow") << Form7 << "T1=-3e38"
                                           << "Command2";
        QTest::newRow("a later box too large") << Form4 << "T1=1;T2=-1e39"
                                               << "Command2";
    }
    void aNumberTooLargeWarnsAndLeavesTheResult()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QString, inputs);
        QFETCH(QString, button);
        openAlone(screen);
        typeAll(screen, inputs);
        type(*runtime, screen, resultBox(screen), QStringLiteral("before"));
        click(*runtime, screen, button.toLatin1().constData());
        QCOMPARE(runtime->warnings, QStringList{kTooLarge});
        QCOMPARE(box(*runtime, screen, resultBox(screen))->text(), QStringLiteral("before"));
        QCOMPARE(openScreens(*runtime), QList{screen});
    }

    void theScreenGoesOnWorkingAfterAWarning()
    {
        openAlone(ScreenId::Form5);
        type(*runtime, ScreenId::Form5, "T1", QStringLiteral("1e30"));
        click(*runtime, ScreenId::Form5, "Command1");
        QCOMPARE(runtime->warnings.size(), 1);
        type(*runtime, ScreenId::Form5, "T1", QStringLiteral("1e18"));
        click(*runtime, ScreenId::Form5, "Command1");
        QCOMPARE(box(*runtime, ScreenId::Form5, "T2")->text(), QStringLiteral("1e+36"));
        QCOMPARE(runtime->warnings.size(), 1);
    }
};

FILONAS_TEST_MAIN(CalculatorsTest)
#include "test_calculators.moc"
