// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens as a user meets them: built as designed, moving between them, focus,
// the exit question and the contact link.
#include "design.h"
#include "fixture.h"
#include "handlers.h"
#include "screen_builder.h"
#include "settings.h"
#include "widgets.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <vector>

using namespace filonas;
using namespace filonas::testing;

// Lets Qt Test carry a ScreenId through its data tables, from addColumn to QFETCH.
Q_DECLARE_METATYPE(filonas::ScreenId)

namespace {

QString qtext(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
QString qname(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

// Tells the kind from the widget's class alone. An image and a label are both QLabels, and only a
// pixmap sets them apart, so an image control that lost its picture shows up as "label".
const char* kindName(const QWidget* widget)
{
    if (qobject_cast<const QPushButton*>(widget))
        return "button";
    if (qobject_cast<const QLineEdit*>(widget))
        return "text box";
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->pixmap().isNull() ? "label" : "image";
    return "other";
}

// Gives the same words as the overload for widgets, so the two can be compared as texts and a
// failure reads plainly. The switch has no default, which lets a compiler warn when a kind is
// added.
const char* kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return "button";
    case ControlKind::TextBox:
        return "text box";
    case ControlKind::Label:
        return "label";
    case ControlKind::Image:
        return "image";
    }
    return "?";
}

// A label that holds a picture has no text, and any other class gives an empty string, so both
// match a design row without text.
QString shownText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return box->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

// Whether a caption shows whole in its control at the control's font: inside a label's border,
// or inside a button's bevel with room for the pixel a pressed caption moves by.
bool captionShowsWhole(const QWidget* widget, const QFont& font)
{
    const QString caption = shownText(widget);
    // A QFontMetricsF keeps fractions of a pixel that whole-number metrics would round away near
    // the limit.
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(caption);
    // A button of 97 x 25 leaves 90 x 20 for its caption; a label of the same size leaves 95 x 23,
    // one pixel off each side.
    const QSizeF room = qobject_cast<const QPushButton*>(widget) ? widget->size() - QSize(7, 5)
                                                                 : widget->size() - QSize(2, 2);
    // Ink can reach beyond the advance width, as with a slanted or swashed last letter, so the
    // wider of the two must fit. The height counts ink only, not the full line height of the font.
    return std::max(metrics.horizontalAdvance(caption), ink.width()) <= room.width()
        && ink.height() <= room.height();
}

// The widget must be a PictureButton or a FramedLabel. For anything else the second cast is null
// and the call would crash, so callers pass only buttons and labels.
QFont captionFont(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const PictureButton*>(widget))
        return button->captionFont();
    return qobject_cast<const FramedLabel*>(widget)->captionFont();
}

// The menu button that opens each screen, and that screen's Back button.
struct Route {
    ScreenId screen;
    const char* menuButton;
    const char* backButton;
};

// Neither name follows from the screen's number: Form8 is opened by Command8, since Command7 is
// Exit, and the Back button is Command4, Command3 or Command2. A renamed button has to be changed
// here too.
constexpr Route kRoutes[] = {
    {ScreenId::Form2, "Command1", "Command4"},
    {ScreenId::Form3, "Command2", "Command4"},
    {ScreenId::Form4, "Command3", "Command4"},
    {ScreenId::Form5, "Command4", "Command3"},
    {ScreenId::Form6, "Command5", "Command3"},
    {ScreenId::Form7, "Command6", "Command3"},
    {ScreenId::Form8, "Command8", "Command2"},
};

// Makes one test row per screen, tagged with its name. The loop relies on ScreenId values running
// from 0 to kScreenCount - 1 without gaps.
void addScreenRows()
{
    QTest::addColumn<ScreenId>("screen");
    for (int i = 0; i < kScreenCount; ++i)
        QTest::newRow(design(ScreenId(i)).name.data()) << ScreenId(i);
}

// Passes an index into kRoutes and not the Route itself, which would need a metatype of its own.
void addRouteRows()
{
    QTest::addColumn<int>("route");
    for (int i = 0; i < int(std::size(kRoutes)); ++i)
        QTest::newRow(design(kRoutes[i].screen).name.data()) << i;
}

} // namespace

// The tests use the runtime that ProgramSuite supplies. Many click on Form1 at once, so it must
// already be started and showing the main menu.
class ScreensTest : public ProgramSuite {
    Q_OBJECT

private slots:
    void programStartsOnTheMainMenuAlone()
    {
        QCOMPARE(openScreens(*runtime), QList{ScreenId::Form1});
        QCOMPARE(runtime->window(ScreenId::Form1)->windowTitle(), QStringLiteral(u"فيلوناس"));
    }

    // Qt Test calls the function with the _data suffix first and then runs the test once for each
    // row it made.
    void everyScreenIsBuiltAsDesigned_data() { addScreenRows(); }
    void everyScreenIsBuiltAsDesigned()
    {
        QFETCH(ScreenId, screen);
        const ScreenDesign& layout = design(screen);
        runtime->show(screen);
        QWidget* window = runtime->window(screen);
        QVERIFY(window);
        QCOMPARE(window->objectName(), QLatin1StringView(layout.name));
        QCOMPARE(window->windowTitle(), qtext(layout.title));
        // The design is in twips, 15 to a pixel at 96 dots per inch. The division is between
        // integers and drops the remainder, so 3410 would give 227 pixels just as 3405 does.
        QCOMPARE(window->size(), QSize(layout.clientWidth / 15, layout.clientHeight / 15));
        // Equal limits mean the user cannot resize the window, which the fixed places of the
        // controls depend on.
        QCOMPARE(window->minimumSize(), window->maximumSize());

        // Together with the search by name below, the count makes the match work both ways: a
        // missing control fails, and so does an extra widget that no row describes.
        const auto children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), qsizetype(layout.controls.size()));
        for (const ControlDesign& row : layout.controls) {
            const auto* widget = window->findChild<QWidget*>(QLatin1StringView(row.name));
            QVERIFY2(widget, row.name.data());
            QCOMPARE(kindName(widget), kindName(row.kind));
            QCOMPARE(widget->geometry(), QRect(row.x / 15, row.y / 15, row.width / 15, row.height / 15));
            QCOMPARE(shownText(widget), qtext(row.text));
            // A focus of zero keeps a control out of the Tab order; a positive one is its place in
            // that order.
            QCOMPARE(widget->focusPolicy() != Qt::NoFocus, row.focus > 0);
        }
    }

    // A few places worked out by hand in pixels, so that a wrong twips rule cannot hide.
    void designedPlacesBecomePixels()
    {
        QWidget* menu = runtime->window(ScreenId::Form1);
        QCOMPARE(menu->size(), QSize(227, 166));
        QCOMPARE(button(*runtime, ScreenId::Form1, "Command5")->geometry(), QRect(8, 40, 97, 25));
        QCOMPARE(button(*runtime, ScreenId::Form1, "Command8")->geometry(), QRect(72, 128, 57, 25));
        runtime->show(ScreenId::Form2);
        // The drawing's frame adds two pixels on each side of its 101 x 46 picture.
        const auto* drawing = runtime->window(ScreenId::Form2)->findChild<QLabel*>("Image1");
        QCOMPARE(drawing->geometry(), QRect(176, 16, 105, 50));
        // Two pixels of frame on each side take 105 x 50 down to 101 x 46, so the picture is
        // neither cut nor scaled.
        QCOMPARE(drawing->contentsRect().size(), QSize(101, 46));
    }

    // Without its substitute a designed face falls back to whatever the desktop has, which
    // may show Arabic as boxes; the set-up script installs these. A desktop that has the
    // designed face itself shows that.
    void designedFontsResolveToTheirSubstitutes_data()
    {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("installed");
        QTest::newRow("text boxes") << "Comic Sans MS"
                                    << "Comic Neue";
        QTest::newRow("interface") << "MS Sans Serif"
                                   << "Noto Sans Arabic";
        QTest::newRow("About headings") << "FS_Free"
                                        << "Amiri";
        QTest::newRow("contact address") << "Goudy Old Style"
                                         << "Goudy Bookletter 1911";
    }
    void designedFontsResolveToTheirSubstitutes()
    {
        QFETCH(QString, designed);
        QFETCH(QString, installed);
        // QFont::family() would only repeat the name that was asked for; QFontInfo gives the
        // family actually found.
        const QString shown = QFontInfo(QFont(designed)).family();
        QCOMPARE(shown, QFontDatabase::hasFamily(designed) ? designed : installed);
    }

    // A caption that does not fit at its designed size is set only as much smaller as it must be.
    void everyCaptionShowsWholeAtTheLargestSizeThatFits_data()
    {
        // An empty value in either column means that the built-in text stays.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("author");
        QTest::newRow("as built") << QString() << QString();
        QTest::newRow("a 64-character address and a long name")
            << "firstname.middlename.lastname@mathematics-department.example.org"
            << QStringLiteral(u"الأستاذ عبد الرحمن بن محمد بن عبد الله الأنصاري");
    }
    void everyCaptionShowsWholeAtTheLargestSizeThatFits()
    {
        QFETCH(QString, address);
        QFETCH(QString, author);
        // Guards the row's name: an edit that changes the length of the sample address fails here
        // and not by a puzzling fit later.
        QVERIFY(address.isEmpty() || address.size() == 64);
        // The About screen as a build with these settings would design it.
        std::vector<ControlDesign> about(
            design(ScreenId::Form8).controls.begin(), design(ScreenId::Form8).controls.end());
        const std::u16string addressText = address.toStdU16String(), authorText = author.toStdU16String();
        // Only these two rows change, and only when the data row has a text for them. All other
        // captions are tested as built.
        for (ControlDesign& row : about) {
            if (row.name == "Command1" && !address.isEmpty())
                row.text = addressText;
            if (row.name == "Label1" && !author.isEmpty())
                row.text = authorText;
        }
        // The change is made on a copy, so the design the other tests compare against stays as it
        // is.
        ScreenDesign aboutDesign = design(ScreenId::Form8);
        aboutDesign.controls = about;

        for (int i = 0; i < kScreenCount; ++i) {
            const ScreenDesign& screen = ScreenId(i) == ScreenId::Form8 ? aboutDesign : design(ScreenId(i));
            // Built directly, without the runtime, because a changed design has to be passed in.
            // The unique_ptr deletes the window with its controls at the end of each round.
            std::unique_ptr<ScreenWindow> window(buildScreen(screen, {}));
            for (const ControlDesign& row : screen.controls) {
                // Text boxes and images have no caption to fit, and captionFont accepts neither.
                if (row.kind != ControlKind::Label && row.kind != ControlKind::Button)
                    continue;
                const auto* widget = window->findChild<QWidget*>(qname(row.name));
                // Screen, control and caption together, so a failure names the exact place.
                const QString where = qname(screen.name) + u' ' + qname(row.name) + u' ' + shownText(widget);
                const QFont drawn = captionFont(widget);
                QVERIFY2(captionShowsWhole(widget, drawn), qPrintable(where));
                QFont larger = drawn;
                larger.setPointSizeF(larger.pointSizeF() + 0.25);
                // Either the caption has its designed size, or a quarter of a point more would no
                // longer fit. With a design of 12 points and 10.25 drawn, the test passes only if
                // 10.5 is too large, so shrinking in steps coarser than a quarter point can fail.
                QVERIFY2(drawn.pointSizeF() == row.font.pointSize || !captionShowsWhole(widget, larger),
                    qPrintable(where));
            }
        }
    }

    void everyArabicCaptionHasGlyphsInItsFont()
    {
        for (int i = 0; i < kScreenCount; ++i) {
            runtime->show(ScreenId(i));
            const auto widgets = runtime->window(ScreenId(i))->findChildren<QWidget*>();
            for (const QWidget* widget : widgets) {
                const QString caption = shownText(widget);
                const QFontMetrics metrics(widget->font());
                // Only Arabic characters are checked; spaces, digits and Latin letters are passed
                // over. A missing glyph would otherwise show as a box or come from some other
                // font.
                for (const QChar c : caption)
                    if (c.script() == QChar::Script_Arabic)
                        QVERIFY2(metrics.inFont(c), qPrintable(widget->objectName() + u' ' + caption));
            }
        }
    }

    void theCubeEdgeBoxExplainsItself()
    {
        runtime->show(ScreenId::Form3);
        // The text is compared exactly, including the space it begins with.
        QCOMPARE(
            box(*runtime, ScreenId::Form3, "T1")->toolTip(), QStringLiteral(u" جميع أضلاع الكعب متساوية"));
    }

    void eachMenuButtonLeavesOnlyItsScreenOpen_data() { addRouteRows(); }
    void eachMenuButtonLeavesOnlyItsScreenOpen()
    {
        QFETCH(int, route);
        const Route& r = kRoutes[route];
        click(*runtime, ScreenId::Form1, r.menuButton);
        // Both lists are compared, since a main menu that was hidden but still loaded would be
        // absent only from the list of open screens.
        QCOMPARE(loadedScreens(*runtime), QList{r.screen});
        QCOMPARE(openScreens(*runtime), QList{r.screen});
    }

    void backReturnsToTheMainMenuAlone_data() { addRouteRows(); }
    void backReturnsToTheMainMenuAlone()
    {
        QFETCH(int, route);
        const Route& r = kRoutes[route];
        click(*runtime, ScreenId::Form1, r.menuButton);
        // Confirms by its caption that the button named in kRoutes really is Back before it is
        // pressed.
        QCOMPARE(button(*runtime, r.screen, r.backButton)->text(), QStringLiteral(u"رجوع"));
        click(*runtime, r.screen, r.backButton);
        QCOMPARE(loadedScreens(*runtime), QList{ScreenId::Form1});
        QCOMPARE(openScreens(*runtime), QList{ScreenId::Form1});
    }

    void nothingTypedSurvivesLeavingAScreen()
    {
        click(*runtime, ScreenId::Form1, "Command3");
        type(*runtime, ScreenId::Form4, "T1", "7");
        type(*runtime, ScreenId::Form4, "T2", "2");
        type(*runtime, ScreenId::Form4, "T3", "308");
        // Becomes null when the window is deleted. The check after Back would pass on a merely
        // hidden window if it looked only at the open screens.
        QPointer<QWidget> first = runtime->window(ScreenId::Form4);
        click(*runtime, ScreenId::Form4, "Command4");
        QVERIFY2(first.isNull(), "the unloaded screen's widgets were not released");
        click(*runtime, ScreenId::Form1, "Command3");
        // The three boxes are looked up again, as those of the first window no longer exist.
        for (const char* name : {"T1", "T2", "T3"})
            QCOMPARE(box(*runtime, ScreenId::Form4, name)->text(), QString());
    }

    // A click the window system delivers to a screen that was unloaded a moment ago must not
    // act on the same screen opened again since.
    void aLateClickOnAnUnloadedScreenDoesNothing()
    {
        // Sends bare mouse events instead of using the click helper, because the old screen has to
        // stay undeleted for the late click to reach it.
        QTest::mouseClick(button(*runtime, ScreenId::Form1, "Command1"), Qt::LeftButton);
        QPointer<QPushButton> oldBack = button(*runtime, ScreenId::Form2, "Command4");
        QTest::mouseClick(oldBack, Qt::LeftButton);
        QTest::mouseClick(button(*runtime, ScreenId::Form1, "Command1"), Qt::LeftButton);
        QWidget* reopened = runtime->window(ScreenId::Form2);
        // Both conditions must hold for the test to mean anything: the old button still exists,
        // and it belongs to another window than the one now open.
        QVERIFY(oldBack);
        QVERIFY(oldBack->window() != reopened);
        // On the open screen this button would lead back to the main menu. Here Form2 must stay
        // open in the same window.
        oldBack->click();
        QCOMPARE(runtime->window(ScreenId::Form2), reopened);
        QCOMPARE(openScreens(*runtime), QList{ScreenId::Form2});
        releaseUnloaded();
        QVERIFY(oldBack.isNull());
    }

    // The frame's close box or Alt+F4 is leaving the program: the question first, and No leaves
    // the screen as it was, whatever was typed or worked out in it.
    void closingAnyScreensWindowAsksTheExitQuestion_data() { addScreenRows(); }
    // Runs for every screen, so it also covers those without text boxes, where the list of boxes
    // is simply empty.
    void closingAnyScreensWindowAsksTheExitQuestion()
    {
        QFETCH(ScreenId, screen);
        QWidget* window = openAlone(screen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto boxes = window->findChildren<QLineEdit*>();
        for (QLineEdit* each : boxes)
            each->setText(QStringLiteral("7"));

        runtime->answers = {false};
        closeFromFrame(window);
        // The recorded entry is the title and the question joined by a bar.
        QCOMPARE(runtime->questions, QStringList{QStringLiteral(u"خروج|هل تريد الخروج؟")});
        QVERIFY(!runtime->ended);
        QCOMPARE(openScreens(*runtime), QList{screen});
        // The same pointer as before, so the screen was kept and not closed and built again with
        // the same look.
        QCOMPARE(runtime->window(screen), window);
        for (QLineEdit* each : boxes)
            QCOMPARE(each->text(), QStringLiteral("7"));

        // The recorded questions add up, which is why the count after the second closing is two.
        runtime->answers = {true};
        closeFromFrame(window);
        QCOMPARE(runtime->questions.size(), 2);
        QVERIFY(runtime->ended);
        QVERIFY(loadedScreens(*runtime).isEmpty());
    }

    void focusFollowsTheDesignedOrder_data() { addScreenRows(); }
    void focusFollowsTheDesignedOrder()
    {
        QFETCH(ScreenId, screen);
        const ScreenDesign& layout = design(screen);
        QWidget* window = openAlone(screen);
        // Without an active window QApplication::focusWidget() is null, and the reads below would
        // crash.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));

        QStringList expected;
        // Collects the names by rising place, and controls with focus 0 drop out. At least one
        // control must take focus, or front() below would have nothing to return.
        for (int place = 1; place <= int(layout.controls.size()); ++place)
            for (const ControlDesign& row : layout.controls)
                if (row.focus == place)
                    expected << QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
        expected << expected.front(); // Tab from the last control comes round to the first

        // The first entry is the control that has focus on opening, before any Tab, so the
        // starting point is checked as well.
        QStringList visited{QApplication::focusWidget()->objectName()};
        // With three controls A, B and C the expected list is A, B, C, A, which takes three Tabs.
        for (int step = 1; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);

        // Shift+Tab walks the same round backwards.
        QStringList back{QApplication::focusWidget()->objectName()};
        for (int step = 1; step < expected.size(); ++step) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
            // set.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            // Putting each name in front turns the backward walk round again, so the same expected
            // list serves both directions.
            back.prepend(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(back, expected);
    }

    void exitAnsweredNoKeepsTheMenuAsItWas()
    {
        QWidget* menu = runtime->window(ScreenId::Form1);
        runtime->answers = {false};
        click(*runtime, ScreenId::Form1, "Command7");
        QCOMPARE(runtime->questions, QStringList{QStringLiteral(u"خروج|هل تريد الخروج؟")});
        QVERIFY(!runtime->ended);
        QCOMPARE(runtime->window(ScreenId::Form1), menu);
        QCOMPARE(openScreens(*runtime), QList{ScreenId::Form1});
    }

    void exitAnsweredYesEndsTheProgram()
    {
        runtime->answers = {true};
        click(*runtime, ScreenId::Form1, "Command7");
        QVERIFY(runtime->ended);
        QVERIFY(loadedScreens(*runtime).isEmpty());
    }

    // The real box, driven as a user would: Arabic captions, Yes by default, right to left.
    void theExitQuestionAsksInArabicWithYesByDefault()
    {
        // A plain Runtime, because the recording one answers by itself and no box would appear.
        Runtime plain(onClick, onClose);
        QString title, text, yesCaption, noCaption, defaultCaption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        // askYesNo blocks until the box is answered, so the look at it has to be queued
        // beforehand. The timer fires in the box's own event loop. The lambda copies what it sees
        // into the locals above, which are compared once the box is gone.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            direction = box->layoutDirection();
            const auto buttons = box->buttons();
            for (QAbstractButton* b : buttons) {
                // The buttons are told apart by role, since their order differs between desktops.
                if (box->buttonRole(b) == QMessageBox::YesRole)
                    yesCaption = b->text();
                if (box->buttonRole(b) == QMessageBox::NoRole)
                    noCaption = b->text();
            }
            defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
            // Escape both ends the wait and checks that dismissing the box counts as No.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        guardAgainstModalBoxes();
        QVERIFY(!plain.askYesNo(QStringLiteral(u"هل تريد الخروج؟"), QStringLiteral(u"خروج")));
        QCOMPARE(title, QStringLiteral(u"خروج"));
        QCOMPARE(text, QStringLiteral(u"هل تريد الخروج؟"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(yesCaption, QStringLiteral(u"نعم"));
        QCOMPARE(noCaption, QStringLiteral(u"لا"));
        QCOMPARE(defaultCaption, QStringLiteral(u"نعم"));
        QCOMPARE(direction, Qt::RightToLeft);

        // Enter goes to the box itself and not to a button, so it is the default button that
        // answers.
        QTimer::singleShot(
            0, this, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
        guardAgainstModalBoxes();
        QVERIFY2(plain.askYesNo(QStringLiteral(u"هل تريد الخروج؟"), QStringLiteral(u"خروج")),
            "Enter should answer Yes");
    }

    // The real ending, from the main menu's Exit and the real box: the loop ends with status 0
    // and no window left shown, so nothing slow in the teardown after it keeps one on the screen.
    void yesEndsTheLoopWithNoWindowLeftShown()
    {
        // The fixture's runtime has to go first, or its own main menu would be among the windows
        // counted as shown at the end.
        runtime.reset();
        releaseUnloaded();
        Runtime plain(onClick, onClose);
        plain.start();
        QTimer::singleShot(
            0, this, [&] { QTest::mouseClick(button(plain, ScreenId::Form1, "Command7"), Qt::LeftButton); });
        // Queued second on purpose. The first timer's click opens the box and stays inside it, so
        // this one fires in the box's loop and finds it as the active modal widget.
        QTimer::singleShot(0, this, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        QTimer stuck;
        // If the program does not end within ten seconds the loop stops with status 1, so the test
        // fails instead of hanging.
        connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QStringList shown;
        // aboutToQuit comes while plain still exists, so this sees the windows as the user would
        // at that moment, before any teardown could hide them.
        const auto atTheEnd = connect(qApp, &QCoreApplication::aboutToQuit, this, [&shown] {
            const auto windows = QApplication::topLevelWidgets();
            for (const QWidget* window : windows)
                if (window->isVisible())
                    shown << window->windowTitle();
        });
        const int status = QCoreApplication::exec();
        // The lambda holds a reference to the local list, so it must not still be connected when
        // this function returns and the application itself quits later.
        disconnect(atTheEnd);
        QCOMPARE(status, 0);
        QCOMPARE(shown, QStringList());
    }

    void theContactButtonOpensAMailToTheAuthorAndStays()
    {
        click(*runtime, ScreenId::Form1, "Command8");
        QWidget* about = runtime->window(ScreenId::Form8);
        const QString caption = button(*runtime, ScreenId::Form8, "Command1")->text();
        // Ties the caption to the configured address, so the link check below, which is built from
        // the caption, tests the address too.
        QCOMPARE(caption, qtext(kContactAddress));
        click(*runtime, ScreenId::Form8, "Command1");
        // Comparing the whole list also proves that the press opened one link and no more.
        QCOMPARE(runtime->openedLinks, QList{QUrl(QStringLiteral("mailto:") + caption)});
        QCOMPARE(runtime->window(ScreenId::Form8), about);
        QCOMPARE(openScreens(*runtime), QList{ScreenId::Form8});
        QCOMPARE(button(*runtime, ScreenId::Form8, "Command1")->text(), caption);
    }

    // An address that is not a plain one must not turn into another link or a second header.
    void theContactLinkEncodesWhatWouldChangeIt()
    {
        const QUrl link = contactLink();
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        // Decoding the path must give back the address unchanged. An unencoded "?" would start a
        // query, where mail headers go, and a "#" would start a fragment; the path would then end
        // early and the two checks below would fail.
        QCOMPARE(link.path(QUrl::FullyDecoded), qtext(kContactAddress));
        QVERIFY(!link.hasQuery());
        QVERIFY(!link.hasFragment());
    }
};

FILONAS_TEST_MAIN(ScreensTest)
#include "test_screens.moc"
