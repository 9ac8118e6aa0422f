// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A restless student on the real application: ten thousand random clicks, key presses, typed
// and pasted texts of every kind, and the exit question answered at random. After each action
// exactly one screen is open, no result box shows anything but a true number, and a screen
// left behind is really gone. FILONAS_SEED replays a run.
#include "design.h"
#include "fixture.h"
#include "measure.h"
#include "widgets.h"

#include <QClipboard>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

using namespace filonas;
using namespace filonas::testing;

namespace {

constexpr int kActions = 10000;
constexpr std::uint32_t kDefaultSeed = 20240611;
// Counted in QString's UTF-16 units rather than bytes: 102,400 of them, which take twice as many
// bytes in memory.
constexpr qsizetype kLongPaste = 100 * 1024;

// Borrows the string's own storage without copying it, so the view holds only while the QString is
// alive and unchanged. The callers here use it up within one expression.
std::u16string_view view(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}

// The names in the design are plain Latin-1 text, while widget names and messages are QStrings.
// This makes a copy, so the result does not depend on the view it came from.
QString latin(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// A text a result box may show: a finite number written exactly as the program writes it.
bool isNumberText(const QString& text)
{
    // Reads the text back with the program's own reader, so whatever that reader reports is what
    // gets judged below.
    const measure::Reading reading = measure::readNumber(view(text));
    if (!reading.hasDigits || !std::isfinite(reading.value))
        return false;
    // A reading can be finite before the narrowing and out of range after it: 1e39 is beyond the
    // largest float, about 3.4e38. Hence the second finiteness test. The value is then written
    // again with the digits the reading reported and must match the text character for character,
    // so a right number in another spelling still fails.
    const float value = float(reading.value);
    return std::isfinite(value) && measure::boxText(value, reading.digits) == view(text);
}

// Finds a control's design from its widget's object name. It gives null when no row of that screen
// has the name, so callers test the pointer before they look at the action.
const ControlDesign* designRow(ScreenId screen, const QString& name)
{
    for (const ControlDesign& row : design(screen).controls)
        if (latin(row.name) == name)
            return &row;
    return nullptr;
}

// Edge cases worth meeting more often than chance would bring them.
const char16_t* const kSpecials[] = {
    u"3.4028235e38",
    u"3.4028236e38",
    u"-3.4028235e+38",
    u"340282356779733661637539395458142568448",
    u"1e39",
    u"1.8e19",
    u"2.1e12",
    u"1e-45",
    u"1e-46",
    u"1.4e-45",
    u"1e308",
    u"1.8e308",
    u"1e309",
    u"-1e400",
    u"1e-400",
    u"1e+99999999999999999999",
    u"1e-99999999999999999999",
    u"0e99999999999",
    u"-0",
    u"inf",
    u"-inf",
    u"nan",
    u"Infinity",
    u"0x1p3",
    u".",
    u"-",
    u"e5",
    u"5e",
    u"5e+",
    u"\u066b",
    u"\u066c\u0661",
    u"\u0661\u066c",
    u"\u0661\u066c\u0662\u0665\u0660",
    u"\u2212\u0662\u066b\u0665",
    u"\u06f1\u06f2e\u06f3",
    u"\u200f\u0667",
    u"1\u200e2\u061c3",
    u"\u202e12\u202c",
    u"  \u00a0\u30007",
    u"9.999999e37",
};

// The zero of each of three digit sets: ASCII, Arabic-Indic and Extended Arabic-Indic. In each set
// the ten digits follow their zero in order, so zero + n is the digit n; U+0660 + 5 is U+0665.
constexpr char16_t kZeros[] = {u'0', u'\u0660', u'\u06f0'};
// The last one is the true minus sign U+2212, a different character from the ASCII hyphen before
// it.
constexpr std::u16string_view kSigns = u"+-\u2212";
// Full stop, comma and the Arabic decimal separator U+066B.
constexpr std::u16string_view kDecimalSeparators = u".,\u066b";
// Besides the ordinary space and tab these are Unicode spaces of several widths. The last, U+200B,
// has no width and is not classed as white space by Unicode.
constexpr std::u16string_view kBlanks = u" \t\u00a0\u1680\u2009\u202f\u3000\u200b";
// Invisible characters that steer the direction of text: marks, embeddings, overrides, isolates
// and the characters that close them. They can sit inside a number without being seen.
constexpr std::u16string_view kMarks
    = u"\u200e\u200f\u061c\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069";

// The student: a seeded generator of texts and choices, so that any run can be replayed.
class Student {
public:
    // The standard fixes the sequence mt19937 gives for a seed, so equal seeds give equal draws on
    // every platform.
    explicit Student(std::uint32_t seed)
        : random_(seed)
    {
    }

    // Gives 0 to n - 1. n must be positive, since zero would divide by zero. The plain remainder
    // keeps a replay the same with any standard library, whereas the results of
    // uniform_int_distribution are left to each library.
    int below(int n) { return int(random_() % unsigned(n)); }
    // below(100) gives 0 to 99, so chance(15) holds for the fifteen values 0 to 14, chance(0)
    // never holds and chance(100) always does.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty, because below(0) would divide by zero. The choice is by
    // position, so a replay also depends on the list coming in the same order.
    template <typename T> T* any(const QList<T*>& items) { return items.at(below(int(items.size()))); }

    // One to four pieces: numbers of every shape, words, marks and control characters.
    QString text()
    {
        // Pieces are joined with nothing between them, so two harmless ones can make a new case:
        // "12" followed by "3.5" reads "123.5", and a number followed by letters ends in junk.
        QString result;
        for (int pieces = 1 + below(4); pieces > 0; --pieces) {
            // Of a hundred draws 50 give a number, 30 junk and 20 one of the special texts.
            const int kind = below(100);
            if (kind < 50)
                result += number();
            else if (kind < 80)
                result += junk();
            else
                result += QString::fromUtf16(kSpecials[below(int(std::size(kSpecials)))]);
        }
        return result;
    }

    // About 100 KB: a number of a hundred thousand digits, or a long stretch of anything.
    QString longText()
    {
        // One digit set serves the whole text in the first three cases; only the last case mixes
        // them.
        const char16_t zero = kZeros[below(3)];
        switch (below(4)) {
        case 0:
            // A digit from 1 to 9 and then 102,400 zeros, a value far above the range of a double.
            return QChar(char16_t(zero + 1 + below(9))) + QString(kLongPaste, QChar(zero));
        case 1:
            // The opposite extreme: the only digit that is not zero comes after 102,400 decimal
            // zeros, far below the smallest double.
            return QStringLiteral("0.") + QString(kLongPaste, QChar(zero)) + QChar(char16_t(zero + 1));
        case 2: {
            QString digits;
            digits.reserve(kLongPaste);
            while (digits.size() < kLongPaste)
                digits += QChar(char16_t(zero + below(10)));
            return digits;
        }
        default: {
            QString anything;
            // text() can come back empty, when its pieces are numbers that drew no parts, so the
            // loop goes by the length reached and not by the number of calls. The last piece may
            // carry it past kLongPaste.
            while (anything.size() < kLongPaste)
                anything += text();
            return anything;
        }
        }
    }

private:
    // The set must not be empty, for the same reason as in any().
    QChar pick(std::u16string_view set) { return QChar(set[size_t(below(int(set.size())))]); }

    // Builds blank, sign, digits, separator, more digits and exponent in that order, each part
    // optional. The result may therefore be empty, a lone sign, or an exponent with nothing before
    // it, such as "e5".
    QString number()
    {
        QString result;
        if (chance(15))
            result += pick(kBlanks);
        if (chance(30))
            result += pick(kSigns);
        const char16_t zero = kZeros[below(3)];
        // In one number out of ten each digit draws its own set, so ASCII and Arabic digits stand
        // side by side.
        const bool mixed = chance(10);
        // Appends to result and may draw nothing at all: a count of zero is allowed and leaves the
        // text as it is.
        const auto digits = [&](int count) {
            for (int i = 0; i < count; ++i) {
                result += QChar(char16_t((mixed ? kZeros[below(3)] : zero) + below(10)));
                // A direction mark or the Arabic thousands separator U+066C may follow a digit at
                // any place, the last included, so grouping need not come in threes.
                if (chance(3))
                    result += pick(kMarks);
                if (chance(3))
                    result += QChar(u'\u066c');
            }
        };
        // Now and then far more digits than a double can hold.
        digits(chance(4) ? 39 + below(400) : below(10));
        // Both digit runs can have length zero, which leaves a separator alone or at either end:
        // ".", "5." or ".5".
        if (chance(40)) {
            result += pick(kDecimalSeparators);
            digits(chance(4) ? 40 + below(400) : below(9));
        }
        if (chance(25)) {
            result += QChar(chance(50) ? u'e' : u'E');
            if (chance(50))
                result += pick(kSigns);
            // One to three digits reach either side of the double range, which ends near 1e308.
            // The longer runs have 5 to 24 digits, and 24 digits do not fit a 64-bit integer.
            digits(chance(8) ? 5 + below(20) : 1 + below(3));
        }
        return result;
    }

    // Eight kinds, equally likely. The count of one to eight characters matters only to the first
    // five; the others have a fixed form.
    QString junk()
    {
        QString result;
        const int count = 1 + below(8);
        switch (below(8)) {
        case 0: // Arabic letters, with a diacritic now and then
            // Letters come from U+0621 to U+063A and diacritics from U+064B to U+0652. A diacritic
            // may come first, with no letter to sit on.
            for (int i = 0; i < count; ++i)
                result += QChar(char16_t((chance(15) ? 0x064b + below(8) : 0x0621 + below(26))));
            break;
        case 1:
            for (int i = 0; i < count; ++i)
                result += QChar(char16_t('a' + below(26)));
            break;
        case 2: // control characters, the null character among them
            // The draw covers codes 0 to 31, tab and line feed among them, and one time in ten the
            // delete character 0x7f.
            for (int i = 0; i < count; ++i)
                result += QChar(char16_t(chance(10) ? 0x7f : below(32)));
            break;
        case 3:
            for (int i = 0; i < count; ++i)
                result += pick(kBlanks);
            break;
        case 4:
            for (int i = 0; i < count; ++i)
                result += pick(kMarks);
            break;
        case 5:
            // Pieces of a number without its digits: a decimal separator followed at once by a
            // thousands separator, a sign or an exponent letter, as in ",-" or ".e".
            result += pick(kDecimalSeparators);
            result += pick(u"\u066c+-\u2212eE");
            break;
        case 6: // a character beyond the basic plane, or half of one
            // The lone half is any code from U+D800 to U+DFFF, so either the first or the second
            // of a surrogate pair, and not a valid character by itself.
            result += chance(50) ? QStringLiteral(u"\U0001F600")
                                 : QString(QChar(char16_t(0xd800 + below(0x800))));
            break;
        default:
            // The tatweel, which stretches the join between Arabic letters and here stands with no
            // letter of its own.
            result += QChar(u'\u0640');
            break;
        }
        return result;
    }

    // Every choice in a run draws from this one generator. One draw more or less anywhere shifts
    // all that follow, so a seed noted before such a change no longer replays the same run.
    std::mt19937 random_;
};

// What was true of the open screen before an action.
struct Before {
    ScreenId screen = ScreenId::Form1;
    // Turns null when the widget is deleted, which is how problemAfter tells a freed screen from
    // one that lives on. A raw pointer would dangle there.
    QPointer<QWidget> window;
    // Stays empty on a screen without a result box.
    QString result;
    // The number of warnings recorded so far; a larger number afterwards means the action caused
    // one.
    qsizetype warnings = 0;
};

// What an action did, for the checks and for the message when one fails.
struct Done {
    QString what;
    QString typedInto; // the box whose text the user changed, if any
    // Set when the button pressed has the Measure action. Only such a press may raise a warning or
    // change the result box by itself.
    bool measured = false;
    QString problem; // found while acting
};

// An unset variable gives the default seed. One that is set must be a whole number from 0 to
// 4294967295; anything else, the empty text included, clears ok so that the run stops instead of
// using a seed nobody asked for.
std::uint32_t seedFromEnvironment(bool* ok)
{
    *ok = true;
    if (!qEnvironmentVariableIsSet("FILONAS_SEED"))
        return kDefaultSeed;
    return qEnvironmentVariable("FILONAS_SEED").toUInt(ok);
}

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

private:
    // Replaced by a new one each time the program ends during the run, so pointers to its windows
    // must not be kept across steps.
    std::unique_ptr<RecordingRuntime> runtime;

    // Totals for the whole run. They live outside the runtime and so survive its replacement.
    struct Counts {
        int measurements = 0, warnings = 0, ends = 0, longPastes = 0;
        std::array<bool, kScreenCount> visited{};
    } counts;

    // Needs at least one open screen, as front() on an empty list is undefined. The main loop
    // keeps to this by checking every step and starting a new runtime after an end.
    ScreenId openScreen() const { return openScreens(*runtime).front(); }

    Before snapshot() const
    {
        Before before;
        before.screen = openScreen();
        before.window = runtime->window(before.screen);
        const std::string_view result = design(before.screen).resultBox;
        // The name is handed on as a C string, so names in the design must end in a null
        // character, as string literals do.
        if (!result.empty())
            before.result = box(*runtime, before.screen, result.data())->text();
        before.warnings = runtime->warnings.size();
        return before;
    }

    // Name, design row and action are all taken before the event is sent, because the press may
    // unload the screen the button stands on.
    Done clickAny(Student& student, ScreenId screen)
    {
        QPushButton* target = student.any(runtime->window(screen)->findChildren<QPushButton*>());
        const ControlDesign* row = designRow(screen, target->objectName());
        // Whatever the button does, an exit question finds an answer waiting.
        if (runtime->answers.empty())
            runtime->answers.push_back(student.chance(50));
        Done done;
        done.what = target->objectName();
        // The row is null for a button the design does not name; such a press counts as no
        // measurement.
        done.measured = row && row->action.kind == ActionKind::Measure;
        // Space takes 0 to 19, the double-click 20 to 29 and the plain click the rest. An Exit
        // button drawn in the double-click range gets the plain click.
        const int way = student.below(100);
        if (way < 20) {
            done.what = QStringLiteral("space on ") + done.what;
            QTest::keyClick(target, Qt::Key_Space);
        } else if (way < 30 && !(row && row->action.kind == ActionKind::Exit)) {
            // The second click reaches a screen that the first may have unloaded but not yet
            // deleted. (Not Exit: its modal question takes the second click.)
            done.what = QStringLiteral("double-click ") + done.what;
            QTest::mouseClick(target, Qt::LeftButton);
            // What the window system delivers next; mouseDClick alone sends only the middle event.
            QTest::mouseDClick(target, Qt::LeftButton);
            QTest::mouseRelease(target, Qt::LeftButton);
        } else {
            done.what = QStringLiteral("click ") + done.what;
            QTest::mouseClick(target, Qt::LeftButton);
        }
        return done;
    }

    // The result box is among the possible targets, so typedInto records which box was changed and
    // problemAfter does not blame the program for the user's own text.
    Done typeAny(Student& student, ScreenId screen)
    {
        QLineEdit* target = student.any(runtime->window(screen)->findChildren<QLineEdit*>());
        Done done;
        done.typedInto = target->objectName();
        const int kind = student.below(100);
        if (kind < 40) {
            const QString text = student.text();
            done.what = QStringLiteral("replace text of %1 with \"%2\"").arg(done.typedInto, text);
            target->selectAll();
            target->insert(text);
        } else if (kind < 60) {
            const QString text = student.text();
            // The extra one makes the end of the text a possible place, and in an empty box it
            // keeps the draw at below(1), which is 0.
            const int at = student.below(int(target->text().size()) + 1);
            // The arguments go in one after another, so a "%2" inside the text would be taken for
            // a place marker. The generator makes no percent sign; if it ever does, use the form
            // with several arguments at once.
            done.what = QStringLiteral("insert \"%1\" at %2 of %3").arg(text).arg(at).arg(done.typedInto);
            target->setCursorPosition(at);
            target->insert(text);
        } else if (kind < 80) {
            const QString text = student.text().left(12);
            done.what = QStringLiteral("key in \"%1\" to %2").arg(text, done.typedInto);
            // Each UTF-16 unit is a key press of its own, so a character beyond the basic plane
            // arrives as two events, and the cut at twelve units may leave half of one.
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        } else {
            struct Key {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
            };
            // Cut, copy and paste use the clipboard as earlier actions left it, and undo can bring
            // back an earlier text, so these keys tie separate steps together.
            static constexpr Key kEditingKeys[] = {
                {Qt::Key_Backspace, Qt::NoModifier},
                {Qt::Key_Delete, Qt::NoModifier},
                {Qt::Key_Home, Qt::NoModifier},
                {Qt::Key_End, Qt::ShiftModifier},
                {Qt::Key_Left, Qt::NoModifier},
                {Qt::Key_Right, Qt::ShiftModifier},
                {Qt::Key_Return, Qt::NoModifier},
                {Qt::Key_Escape, Qt::NoModifier},
                {Qt::Key_A, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_X, Qt::ControlModifier},
                {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_V, Qt::ControlModifier},
            };
            const Key& key = kEditingKeys[student.below(int(std::size(kEditingKeys)))];
            done.what = QStringLiteral("key %1 (modifiers %2) in %3")
                            .arg(int(key.key), 0, 16)
                            .arg(int(key.modifiers), 0, 16)
                            .arg(done.typedInto);
            QTest::keyClick(target, key.key, key.modifiers);
        }
        return done;
    }

    // Pasted whole: a box sets no length limit.
    Done pasteLong(Student& student, ScreenId screen)
    {
        QLineEdit* target = student.any(runtime->window(screen)->findChildren<QLineEdit*>());
        const QString text = student.longText();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        ++counts.longPastes;
        Done done;
        done.what = QStringLiteral("paste %1 characters into %2").arg(text.size()).arg(target->objectName());
        done.typedInto = target->objectName();
        // Compares the whole text, not just its length, and before the clipboard is cleared. The
        // problem waits in done until problemAfter reports it.
        if (target->text() != text)
            done.problem = QStringLiteral("the box holds %1 of them").arg(target->text().size());
        // A long text left on the clipboard would make every later Ctrl+V a long paste.
        QApplication::clipboard()->clear();
        return done;
    }

    // What a student does with an answer: copies it into a box to work on.
    Done copyResult(Student& student, ScreenId screen)
    {
        // Only valid on a screen with a result box; act() sends the other screens to clickAny
        // first.
        const std::string_view resultName = design(screen).resultBox;
        QLineEdit* target = student.any(runtime->window(screen)->findChildren<QLineEdit*>());
        QLineEdit* result = box(*runtime, screen, resultName.data());
        // Uses the keys and the clipboard as a person would. When the result is empty there is
        // nothing to select, the copy leaves the clipboard alone, and the paste brings whatever
        // was there before.
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        Done done;
        done.what
            = QStringLiteral("copy the result \"%1\" into %2").arg(result->text(), target->objectName());
        done.typedInto = target->objectName();
        return done;
    }

    Done act(Student& student)
    {
        const ScreenId screen = openScreen();
        const bool hasBoxes = !design(screen).resultBox.empty();
        // Out of 1000: 450 clicks, 2 long pastes, 448 typings, 75 copies of the result, 20 looks
        // at the screen and 5 closings. Over 10,000 steps that makes at most about twenty long
        // pastes. A screen without a result box gets clicks for everything below 995.
        const int kind = student.below(1000);
        if (kind >= 995) {
            // Closing asks the exit question, so an answer must be waiting before the window gets
            // the event.
            if (runtime->answers.empty())
                runtime->answers.push_back(student.chance(50));
            Done done;
            done.what = QStringLiteral("close the window from its frame");
            closeFromFrame(runtime->window(screen));
            return done;
        }
        if (!hasBoxes || kind < 450)
            return clickAny(student, screen);
        if (kind < 452)
            return pasteLong(student, screen);
        if (kind < 900)
            return typeAny(student, screen);
        if (kind < 975)
            return copyResult(student, screen);
        runtime->window(screen)->grab(); // paints every control as it stands
        Done done;
        done.what = QStringLiteral("look at the screen");
        return done;
    }

    // Empty when everything holds after the action.
    QString problemAfter(const Before& before, const Done& done)
    {
        if (!done.problem.isEmpty())
            return done.problem;
        // After a Yes nothing may stay loaded, and the window the action began on must be deleted,
        // not just hidden. No other check applies, as there is no open screen to look at.
        if (runtime->ended)
            return loadedScreens(*runtime).isEmpty() && before.window.isNull()
                ? QString()
                : QStringLiteral("nothing should be open, but a screen lives on");

        // Comparing loaded with open catches a screen that is hidden but still loaded, which the
        // count of open ones would miss.
        const QList<ScreenId> open = openScreens(*runtime);
        if (open.size() != 1 || loadedScreens(*runtime) != open)
            return QStringLiteral("%1 screens open, %2 loaded")
                .arg(open.size())
                .arg(loadedScreens(*runtime).size());
        // The recording runtime answers questions itself, so a modal box here was raised past it.
        if (QApplication::activeModalWidget())
            return QStringLiteral("a real modal box is up");
        const ScreenId screen = open.front();
        QWidget* window = runtime->window(screen);
        const auto topLevels = QApplication::topLevelWidgets();
        // Looks through the application's own window list rather than the runtime's, so it finds a
        // window the runtime has lost track of.
        for (const QWidget* other : topLevels)
            if (other != window && qobject_cast<const ScreenWindow*>(other))
                return QStringLiteral("the window of an unloaded screen %1 still exists")
                    .arg(other->objectName());

        // If the old window was deleted, before.window is null and differs from any new one, even
        // one built at the same address. A changed window means a fresh screen, whose boxes must
        // all be empty.
        if (window != before.window) {
            if (before.window)
                return QStringLiteral("the screen left behind was not freed");
            for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
                if (!edit->text().isEmpty())
                    return QStringLiteral("%1 opened with text in %2")
                        .arg(window->objectName(), edit->objectName());
            return {};
        }

        const QString resultName = latin(design(screen).resultBox);
        if (resultName.isEmpty() || done.typedInto == resultName)
            return {};
        const QString result = box(*runtime, screen, qPrintable(resultName))->text();
        const bool warned = runtime->warnings.size() > before.warnings;
        // A warning is right only after a Measure press, and then the result box must keep what it
        // showed before.
        if (warned && (!done.measured || result != before.result))
            return QStringLiteral("a warning, and the result box went from \"%1\" to \"%2\"")
                .arg(before.result, result);
        // Without a Measure press the result must stay as it was; typing in another box does not
        // touch it. With one, a new result must pass isNumberText.
        if (result != before.result && (!done.measured || !isNumberText(result)))
            return QStringLiteral("the result box went from \"%1\" to \"%2\"").arg(before.result, result);
        return {};
    }

    // Must run before an ended runtime is replaced, since both its warnings and its ended flag are
    // read here. An action that warns twice, such as a double-click, adds one.
    void count(const Before& before, const Done& done)
    {
        counts.visited[size_t(before.screen)] = true;
        if (done.measured)
            ++counts.measurements;
        if (runtime->warnings.size() > before.warnings)
            ++counts.warnings;
        if (runtime->ended)
            ++counts.ends;
    }

private slots:
    void init()
    {
        runtime = std::make_unique<RecordingRuntime>();
        runtime->start();
    }

    void cleanup()
    {
        // The order matters: dropping the runtime lets go of its screens, releaseUnloaded lets
        // their deletion happen, and only then can a window that remains count as a leak.
        runtime.reset();
        releaseUnloaded();
        for (const QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<const ScreenWindow*>(widget), "a screen outlived the runtime");
    }

    void tenThousandRandomActionsLeaveTheProgramWorking()
    {
        bool seedOk = false;
        const std::uint32_t seed = seedFromEnvironment(&seedOk);
        QVERIFY2(seedOk, "FILONAS_SEED must be a number");
        // Printed before the first action, so the seed is known even if the run crashes.
        qInfo("seed %u (FILONAS_SEED=%u replays this run)", seed, seed);
        Student student(seed);

        // The recording runtime answers every box; a real one would wait for a person.
        QTimer guard;
        // The timer fires only while events are processed, which includes the inner loop of a
        // modal box. Closing the box lets the blocked call return; QFAIL leaves only the lambda
        // but marks the test as failed.
        guard.setInterval(5000);
        connect(&guard, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                QFAIL("a real modal box was left open");
            }
        });
        guard.start();

        // Each step runs in a fixed order: record the state, act, release unloaded screens,
        // process events, check, count. The check expects the old screen to be deleted already, so
        // the release cannot come after it.
        for (int step = 1; step <= kActions; ++step) {
            const Before before = snapshot();
            const Done done = act(student);
            releaseUnloaded();
            QCoreApplication::processEvents();
            const QString problem = problemAfter(before, done);
            QVERIFY2(problem.isEmpty(),
                qPrintable(QStringLiteral("seed %1, action %2 on %3, %4: %5")
                               .arg(seed)
                               .arg(step)
                               .arg(latin(design(before.screen).name), done.what, problem)));
            count(before, done);
            if (runtime->ended) {
                // The student starts the program again.
                runtime = std::make_unique<RecordingRuntime>();
                runtime->start();
            }
        }
        qInfo("%d measurements, %d of them warned; %d ends; %d long pastes", counts.measurements,
            counts.warnings, counts.ends, counts.longPastes);
        // A run that missed a screen would have tested nothing on it, so each must have been the
        // start of at least one action.
        for (int i = 0; i < kScreenCount; ++i)
            QVERIFY2(counts.visited[size_t(i)], design(ScreenId(i)).name.data());

        // And it still works: the area of a square of side 5 from the main menu.
        if (openScreen() != ScreenId::Form1) {
            // The walk stops after the click, because the screen whose rows it goes through is
            // then no longer open.
            for (const ControlDesign& row : design(openScreen()).controls)
                if (row.action.kind == ActionKind::GoTo && row.action.target == ScreenId::Form1) {
                    click(*runtime, openScreen(), row.name.data());
                    break;
                }
        }
        click(*runtime, ScreenId::Form1, "Command4");
        type(*runtime, ScreenId::Form5, "T1", QStringLiteral("5"));
        click(*runtime, ScreenId::Form5, "Command1");
        QCOMPARE(box(*runtime, ScreenId::Form5, "T2")->text(), QStringLiteral("25"));
    }
};

FILONAS_TEST_MAIN(RandomUseTest)
#include "test_random_use.moc"
