// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The six calculators driven through their real widgets: type, click, read the result box.
// Every expected value is worked out by hand from the formulas, with pi taken as 22/7.
#include "design.h"
#include "fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <limits>
#include <memory>

using namespace filonas;
using namespace filonas::testing;

// Checks the measurement screens from the outside, as a user or a screen reader meets them. A
// typical test opens one screen alone, fills its boxes from a compact "T1=..;T2=.." string, clicks
// a button, then reads the result box that the screen's design names, along with its tooltip, its
// accessible description and the warnings the runtime recorded. Most tests take their cases from a
// _data slot, whose rows name the screen, the inputs and the button. The numbers follow single
// precision, so several cases sit just inside or outside its range of about 3.4e38.
Q_DECLARE_METATYPE(filonas::ScreenId)

namespace {

// In the "title|message" form in which the runtime records a warning, so the two can be compared
// directly.
const QString kTooLarge = QStringLiteral(u"خطأ|العدد كبير جدًا، ولا يمكن حساب الناتج.");

// The callers use the result as a C string, so the name held by the design must end in a zero
// character.
const char* resultBox(ScreenId screen) { return design(screen).resultBox.data(); }

// What a screen reader says of the control beyond its name.
QString description(QWidget* control)
{
    // The interface belongs to the toolkit's accessibility cache and must not be deleted here.
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

// The text that the control's tooltip shows, its lines joined by blanks.
QString toolTipText(const QWidget* control)
{
    // The tooltip is parsed as HTML so that its markup drops out and the bare text can be compared
    // with the one-line description.
    QTextDocument document;
    document.setHtml(control->toolTip());
    return document.toPlainText().replace(u'\n', u' ');
}

// Whether the tooltip is laid out right to left whatever its text holds.
bool toolTipReadsRightToLeft(const QWidget* control)
{
    QTextDocument document;
    document.setHtml(control->toolTip());
    // This reads the direction set on the first block. Without an explicit one the format answers
    // automatic, so Arabic text alone does not make this true.
    return document.begin().blockFormat().layoutDirection() == Qt::RightToLeft;
}

} // namespace

// Qt Test pairs a slot with its _data slot by name, so the two must be renamed together. init()
// and cleanup() run around each row, so no row sees the boxes or warnings of another.
class CalculatorsTest : public ProgramSuite {
    Q_OBJECT

private:
    // Types "T1=..;T2=.." into the open screen's boxes.
    void typeAll(ScreenId screen, const QString& inputs)
    {
        // "T1=7;T2=2" types 7 into T1 and 2 into T2. Empty parts are skipped, so an empty string
        // types nothing, and a box that is not named keeps its content.
        for (const QString& entry : inputs.split(u';', Qt::SkipEmptyParts)) {
            const qsizetype equals = entry.indexOf(u'=');
            // The temporary holding the box's name lives until type() returns, which keeps the
            // pointer valid for the whole call.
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

        // Values must be streamed in the order of the columns above. The inputs are read as UTF-8
        // because one row types an Arabic-Indic digit.
        const auto row = [](const char* name, ScreenId screen, const char* inputs, const char* button,
                             const QString& expected) {
            QTest::newRow(name) << screen << QString::fromUtf8(inputs) << QString::fromLatin1(button)
                                << expected;
        };
        using enum ScreenId;
        // 2 × 3 × 4 = 24.
        row("cuboid volume", Form2, "T1=2;T2=3;T3=4", "Command1", "24");
        // The sides around the base: (2 + 3) × 2 × 4 = 40.
        row("cuboid lateral area", Form2, "T1=2;T2=3;T3=4", "Command2", "40");
        // The lateral 40 plus two bases: 40 + 2 × 3 × 2 = 52.
        row("cuboid total area", Form2, "T1=2;T2=3;T3=4", "Command3", "52");
        // 1e39 is beyond a single, so reading T4 as an input would bring a warning instead of 24.
        row("cuboid ignores what its result box holds", Form2, "T1=2;T2=3;T3=4;T4=1e39", "Command1", "24");
        row("cube volume", Form3, "T1=3", "Command1", "27");
        // Four faces of 3 × 3 make 36; the total below counts six, 54.
        row("cube lateral area", Form3, "T1=3", "Command2", "36");
        row("cube total area", Form3, "T1=3", "Command3", "54");
        // 22/7 × 7 × 7 × 2 = 308; a radius of 7 cancels the divisor and keeps the results whole.
        row("cylinder volume", Form4, "T1=7;T2=2", "Command1", "308");
        row("cylinder lateral area", Form4, "T1=7;T2=2", "Command2", "88");
        // The lateral 88 plus two bases of 154 each: 88 + 308 = 396.
        row("cylinder total area", Form4, "T1=7;T2=2", "Command3", "396");
        row("cylinder of radius 0 has no volume", Form4, "T1=0;T2=5", "Command1", "0");
        row("cylinder of radius 0 has no area", Form4, "T1=0;T2=5", "Command3", "0");
        row("square area", Form5, "T1=5", "Command1", "25");
        row("square perimeter", Form5, "T1=5", "Command2", "20");
        // The signs cancel, -3 × -3 = 9, so this text carries no mark, unlike the perimeter in the
        // next row.
        row("square of negative side: area", Form5, "T1=-3", "Command1", "9");
        // After a right-to-left mark, so that the box sets the sign on the right, read first.
        row("square of negative side: perimeter", Form5, "T1=-3", "Command2", QStringLiteral(u"\u200F-12"));
        row("letters after the number are ignored", Form5, "T1=5abc", "Command1", "25");
        row("rectangle area", Form6, "T1=6;T2=4", "Command1", "24");
        row("rectangle perimeter", Form6, "T1=6;T2=4", "Command2", "20");
        // 0.1 is taken as the single nearest it: 0.1f squared rounds up to 0.010000001, where
        // the double 0.1 would have given 0.01.
        row("0.1 is used as a single", Form6, "T1=0.1;T2=0.1", "Command1", "0.010000001");
        row("circle area", Form7, "T1=7", "Command1", "154");
        row("circle perimeter", Form7, "T1=7", "Command2", "44");
        // 22/7 × 0.5 × 0.5 = 11/14 = 0.785714285..., shown with the digits of a single.
        row("circle of radius one half", Form7, "T1=0.5", "Command1", "0.78571427");
        // The exact value is 1.885714285...; the last digit expected here comes from
        // single-precision rounding.
        row("circle perimeter of 0.3", Form7, "T1=0.3", "Command2", "1.8857144");
        // Empty boxes count as 0 and bring no warning, so each of these rows ends in a plain 0.
        row("empty cuboid", Form2, "", "Command3", "0");
        row("empty cube", Form3, "", "Command1", "0");
        row("empty cylinder", Form4, "", "Command2", "0");
        row("empty square", Form5, "", "Command2", "0");
        row("empty rectangle", Form6, "", "Command1", "0");
        row("empty circle", Form7, "", "Command2", "0");
        // T1 counts as 0, which gives (0 + 4) × 2 = 8.
        row("text without a number reads as 0", Form6, "T1=abc;T2=4", "Command2", "8");
        // The same 7 that gave 154 above, with the answer in the digits that were typed.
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
        // A warning would fail the row even if the box showed the right text.
        QVERIFY(runtime->warnings.isEmpty());
    }

    void aNumberTooLargeWarnsAndLeavesTheResult_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("button");

        using enum ScreenId;
        // The input itself is out of range, before any arithmetic.
        QTest::newRow("typed beyond a single") << Form6 << "T1=1e39;T2=1"
                                               << "Command1";
        // Beyond a double as well, whose limit is about 1.8e308.
        QTest::newRow("typed beyond a double") << Form3 << "T1=1e400"
                                               << "Command2";
        // The input fits a single but its cube, 1e39, does not.
        QTest::newRow("cube volume overflows") << Form3 << "T1=1e13"
                                               << "Command1";
        // 2e19 squared is 4e38, just past the limit.
        QTest::newRow("square area overflows") << Form5 << "T1=2e19"
                                               << "Command1";
        // The first product, 1e20 × 1e20 = 1e40, is already too large.
        QTest::newRow("cuboid product overflows") << Form2 << "T1=1e20;T2=1e20;T3=1"
                                                  << "Command1";
        // The radius fits, but 22/7 × 2 × -3e38 is about -1.9e39: the limit holds on the negative
        // side too.
        QTest::newRow("negative overflow") << Form7 << "T1=-3e38"
                                           << "Command2";
        // T1 is fine and T2 is not, so the check has to reach the second box.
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
        // A marker that no calculation produces; if it is still there after the click, the result
        // box was left alone.
        type(*runtime, screen, resultBox(screen), QStringLiteral("before"));
        click(*runtime, screen, button.toLatin1().constData());
        // Comparing the whole list also proves that there was just one warning.
        QCOMPARE(runtime->warnings, QStringList{kTooLarge});
        QCOMPARE(box(*runtime, screen, resultBox(screen))->text(), QStringLiteral("before"));
        QCOMPARE(openScreens(*runtime), QList{screen});
    }

    // In the words of each screen's own labels, in the order the program computes, π as 22 ÷ 7.
    void everyMeasurementButtonShowsItsFormula_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("formula");

        // Formulas come as UTF-16 literals, unlike the button names, which are plain Latin letters
        // and digits.
        const auto row = [](const char* name, ScreenId screen, const char* button, const char16_t* formula) {
            QTest::newRow(name) << screen << QString::fromLatin1(button) << QString::fromUtf16(formula);
        };
        using enum ScreenId;
        row("cuboid volume", Form2, "Command1", u"الحجم = العرض × الطول × الإرتفاع");
        row("cuboid lateral area", Form2, "Command2", u"المساحة الجانبية = (العرض + الطول) × ٢ × الإرتفاع");
        row("cuboid total area", Form2, "Command3",
            u"المساحة الكلية = (العرض + الطول) × ٢ × الإرتفاع + العرض × الطول × ٢");
        row("cube volume", Form3, "Command1", u"الحجم = طول أحد الأضلاع أس ٣");
        row("cube lateral area", Form3, "Command2", u"المساحة الجانبية = طول أحد الأضلاع أس ٢ × ٤");
        row("cube total area", Form3, "Command3", u"المساحة الكلية = طول أحد الأضلاع أس ٢ × ٦");
        row("cylinder volume", Form4, "Command1",
            u"الحجم = ٢٢ ÷ ٧ × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع");
        row("cylinder lateral area", Form4, "Command2",
            u"المساحة الجانبية = ٢٢ ÷ ٧ × ٢ × نصف قطر القاعدة × الإرتفاع");
        row("cylinder total area", Form4, "Command3",
            u"المساحة الكلية = ٢٢ ÷ ٧ × ٢ × نصف قطر القاعدة × الإرتفاع + ٢٢ ÷ ٧ × ٢ × نصف قطر القاعدة × نصف "
            u"قطر "
            u"القاعدة");
        row("square area", Form5, "Command1", u"المساحة = طول أحد الأضلاع أس ٢");
        row("square perimeter", Form5, "Command2", u"المحيط = طول أحد الأضلاع × ٤");
        row("rectangle area", Form6, "Command1", u"المساحة = العرض × الطول");
        row("rectangle perimeter", Form6, "Command2", u"المحيط = (العرض + الطول) × ٢");
        row("circle area", Form7, "Command1", u"المساحة = ٢٢ ÷ ٧ × طول نصف القطر × طول نصف القطر");
        row("circle perimeter", Form7, "Command2", u"المحيط = ٢٢ ÷ ٧ × ٢ × طول نصف القطر");
    }
    void everyMeasurementButtonShowsItsFormula()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QString, button);
        QFETCH(QString, formula);
        openAlone(screen);
        // The fetched variable button hides the helper of the same name, hence the full
        // qualification.
        QPushButton* measurement = filonas::testing::button(*runtime, screen, button.toLatin1().constData());
        // The screen reader's description and the tooltip must carry the same words, so both are
        // held against one formula.
        QCOMPARE(description(measurement), formula);
        QCOMPARE(toolTipText(measurement), formula);
        QVERIFY(toolTipReadsRightToLeft(measurement));
    }

    // The calculation behind the result on show, and nothing once the screen is gone.
    void theResultBoxTellsHowItsResultCame()
    {
        using enum ScreenId;
        openAlone(Form4);
        // Before the first calculation there is nothing to explain, so both texts start out empty.
        QCOMPARE(description(box(*runtime, Form4, "T3")), QString());
        QCOMPARE(box(*runtime, Form4, "T3")->toolTip(), QString());

        typeAll(Form4, QStringLiteral("T1=7;T2=2"));
        click(*runtime, Form4, "Command1");
        QCOMPARE(description(box(*runtime, Form4, "T3")), QStringLiteral(u"22 ÷ 7 × 7 × 7 × 2 = 308"));
        // A second measurement replaces the calculation of the first; it is not added to it.
        click(*runtime, Form4, "Command2");
        const QString lateral = QStringLiteral(u"22 ÷ 7 × 2 × 7 × 2 = 88");
        QCOMPARE(description(box(*runtime, Form4, "T3")), lateral);
        QCOMPARE(toolTipText(box(*runtime, Form4, "T3")), lateral);
        // Nothing but digits and signs, still right to left.
        QVERIFY(toolTipReadsRightToLeft(box(*runtime, Form4, "T3")));
        // Then the book's answer: 22/7 × 1/2 × 1/2 × 2 = 11/7, to the hundredth.
        type(*runtime, Form4, "T1", QStringLiteral("0.5"));
        // T2 still holds 2 from before, since just T1 was typed anew.
        click(*runtime, Form4, "Command1");
        const QString volume = QStringLiteral(u"22 ÷ 7 × 0.5 × 0.5 × 2 = 1.5714285 = 11/7 ≈ 1.57");
        QCOMPARE(description(box(*runtime, Form4, "T3")), volume);
        QCOMPARE(toolTipText(box(*runtime, Form4, "T3")), volume);

        type(*runtime, Form4, "T1", QStringLiteral("1e39"));
        click(*runtime, Form4, "Command1");
        QCOMPARE(runtime->warnings, QStringList{kTooLarge});
        // The refused input leaves the explanation of the last good result in place, matching the
        // result that also stays.
        QCOMPARE(description(box(*runtime, Form4, "T3")), volume);
        QCOMPARE(toolTipText(box(*runtime, Form4, "T3")), volume);

        // Back to the menu, then into the cylinder again: the screen is loaded anew and must not
        // remember the old calculation.
        click(*runtime, Form4, "Command4");
        click(*runtime, Form1, "Command3");
        QCOMPARE(openScreens(*runtime), QList{Form4});
        QCOMPARE(description(box(*runtime, Form4, "T3")), QString());
        QCOMPARE(box(*runtime, Form4, "T3")->toolTip(), QString());
    }

    // However the numbers are written, the tooltip lays each out to the left of the one before it
    // on its line, so that the calculation reads right to left; a long one takes a second line.
    void aCalculationReadsRightToLeft_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("lines");

        using enum ScreenId;
        // The last column is the number of lines the calculation must take up in the tooltip.
        QTest::newRow("western digits and signs only") << Form4 << u"T1=7;T2=2"_qs << u"Command1"_qs << 1;
        QTest::newRow("negative numbers") << Form4 << u"T1=-2.5;T2=2"_qs << u"Command3"_qs << 2;
        // The input is 0.5 with the Arabic decimal separator, which the pattern in the test must
        // accept as part of a number.
        QTest::newRow("arabic-indic digits") << Form7 << u"T1=٠٫٥"_qs << u"Command1"_qs << 1;
        // The smallest normal and the largest finite single in size, both negative, give long
        // numbers with signed exponents.
        QTest::newRow("exponents") << Form2 << u"T1=-1.1754944e-38;T2=-3.4028235e+38;T3=0"_qs
                                   << u"Command3"_qs << 2;
        QTest::newRow("arabic-indic exponents")
            << Form2 << u"T1=-١٫١٧٥٤٩٤٤e-٣٨;T2=-٣٫٤٠٢٨٢٣٥e+٣٨;T3=٠"_qs << u"Command3"_qs << 2;
        QTest::newRow("three nine-digit numbers")
            << Form2 << u"T1=123456789;T2=987654321;T3=555555555"_qs << u"Command3"_qs << 2;
    }
    void aCalculationReadsRightToLeft()
    {
        QFETCH(ScreenId, screen);
        QFETCH(QString, inputs);
        QFETCH(QString, button);
        QFETCH(int, lines);
        openAlone(screen);
        typeAll(screen, inputs);
        click(*runtime, screen, button.toLatin1().constData());

        QTextDocument document;
        document.setHtml(box(*runtime, screen, resultBox(screen))->toolTip());
        const QTextBlock block = document.begin();
        document.documentLayout()->blockBoundingRect(block); // lays the block out
        const QTextLayout* layout = block.layout();
        // The block has lines to count only once it has been laid out, so this must come after the
        // call above.
        QCOMPARE(layout->lineCount(), lines);
        // Matches digits of any script, thanks to the Unicode option, with either decimal
        // separator and an optional exponent, so 1.1754944e-38 is one number. A leading minus
        // stays outside the match: -2.5 yields 2.5.
        static const QRegularExpression number(
            u"[\\d.٫]+(e[+-]\\d+)?"_qs, QRegularExpression::UseUnicodePropertiesOption);
        int numbers = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().sliced(line.textStart(), line.textLength());
            // Reset for each line, because a new line starts again at the right; the largest value
            // lets its first number pass.
            qreal before = std::numeric_limits<qreal>::max();
            // Matches come in the order of the text, and their positions count from the start of
            // the line, so the line's own start is added to get a position in the block.
            for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
                // Where the number's first digit starts: its left edge, as numbers run left to right.
                const qreal x = line.cursorToX(line.textStart() + int(match.capturedStart()));
                // In "22 ÷ 7" the 7 must stand strictly to the left of the 22; an equal or greater
                // x means the line runs left to right there.
                QVERIFY2(x < before, qPrintable(match.captured() + u" on "_qs + text));
                before = x;
                ++numbers;
            }
        }
        // Without this, a tooltip in which the pattern found nothing would pass unchecked.
        QVERIFY(numbers >= 3);
    }

    void theScreenGoesOnWorkingAfterAWarning()
    {
        openAlone(ScreenId::Form5);
        // 1e30 squared is 1e60, too large; the 1e18 typed later gives 1e36, which fits.
        type(*runtime, ScreenId::Form5, "T1", QStringLiteral("1e30"));
        click(*runtime, ScreenId::Form5, "Command1");
        QCOMPARE(runtime->warnings.size(), 1);
        type(*runtime, ScreenId::Form5, "T1", QStringLiteral("1e18"));
        click(*runtime, ScreenId::Form5, "Command1");
        // Isolated left to right, to read in one piece.
        QCOMPARE(box(*runtime, ScreenId::Form5, "T2")->text(), QStringLiteral(u"\u20661e+36\u2069"));
        // Still the one warning from the first click, so the second brought none.
        QCOMPARE(runtime->warnings.size(), 1);
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file, not
// in a header.
FILONAS_TEST_MAIN(CalculatorsTest)
#include "test_calculators.moc"
