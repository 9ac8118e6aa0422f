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

void exitProgram(Runtime& runtime)
{
    if (runtime.askYesNo(qtext(messages::kExitQuestion), qtext(messages::kExitTitle)))
        runtime.end();
    else
        runtime.show(ScreenId::Form1);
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
    const auto measurement = measure::take(formula, std::span(views.data(), size_t(count)));
    if (!measurement) {
        runtime.warn(qtext(messages::kTooLarge), qtext(messages::kWarningTitle));
        return;
    }
    runtime.setText(
        screen, layout.resultBox, qtext(measure::numberText(measurement->result, measurement->digits)));
    // How the result came, with the numbers that were used, for the student to copy down.
    runtime.describe(screen, layout.resultBox, qtext(measure::workedText(*measurement)));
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
        exitProgram(runtime);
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

} // namespace filonas
