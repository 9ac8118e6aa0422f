// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handlers.h"

#include "messages.h"
#include "runtime.h"

#include <QUrl>
#include <array>
#include <string>

namespace filonas {

namespace {

QString qtext(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

void goTo(Runtime& runtime, ScreenId from, ScreenId to)
{
    runtime.unload(from);
    runtime.show(to);
}

// On No the screen asked from stays open as it was.
void exitProgram(Runtime& runtime, ScreenId from)
{
    if (runtime.askYesNo(qtext(messages::kExitQuestion), qtext(messages::kExitTitle)))
        runtime.end();
    else
        runtime.show(from);
}

void measureInto(Runtime& runtime, ScreenId screen, measure::Formula formula)
{
    const ScreenDesign& layout = design(screen);
    const int count = measure::inputCount(formula);
    std::array<QString, kInputBoxes.size()> texts;
    std::array<std::u16string_view, kInputBoxes.size()> views;
    for (int i = 0; i < count; ++i) {
        texts[i] = runtime.text(screen, kInputBoxes[i]);
        views[i] = std::u16string_view(
            reinterpret_cast<const char16_t*>(texts[i].utf16()), size_t(texts[i].size()));
    }
    const measure::Click click = measure::work(formula, std::span(views.data(), size_t(count)));
    if (!click.answer) {
        runtime.warn(qtext(messages::kTooLarge), qtext(messages::kWarningTitle));
        return;
    }
    // Pressed from the keyboard or by a screen reader, the focus goes to the result box before the
    // result is written, so that a screen reader reads out the box, the result and how it came
    // with no further key. A click of the pointer leaves the focus where the student put it.
    if (!runtime.clickedByPointer())
        runtime.focus(screen, layout.resultBox);
    runtime.setText(screen, layout.resultBox, qtext(click.answer->result));
    // How the result came, with the numbers that were used, for the student to copy down.
    runtime.describe(screen, layout.resultBox, qtext(click.answer->worked));
}

} // namespace

QUrl contactLink() { return QUrl(QString::fromStdString(mailtoLink()), QUrl::StrictMode); }

void onClick(Runtime& runtime, ScreenId screen, const ControlDesign& button)
{
    switch (button.action.kind) {
    case ActionKind::GoTo:
        goTo(runtime, screen, button.action.target);
        break;
    case ActionKind::Exit:
        exitProgram(runtime, screen);
        break;
    case ActionKind::OpenContact:
        runtime.openUrl(contactLink());
        break;
    case ActionKind::Measure:
        measureInto(runtime, screen, button.action.formula);
        break;
    case ActionKind::None:
        break;
    }
}

// Closing any screen's window is leaving the program, and asks first as Exit does.
void onClose(Runtime& runtime, ScreenId screen) { exitProgram(runtime, screen); }

} // namespace filonas
