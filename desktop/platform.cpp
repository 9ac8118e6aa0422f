// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace filonas::platform {

namespace {

#ifdef Q_OS_WIN
// Windows' own font engine, as wine runs it, draws the glyphs of faces whose Windows ascent is far
// taller than their typographic one (Amiri, Noto Sans Arabic: room for stacked marks) higher than
// the line it lays out for them, out of a text box's frame. FreeType draws from the same tables it
// measures, on wine and on Windows alike, as on Linux.
char kPlatformOption[] = "-platform";
char kPlatform[] = "windows:fontengine=freetype";
#endif

} // namespace

Arguments::Arguments(int argc, char** argv)
{
    values_.push_back(argv[0]);
#ifdef Q_OS_WIN
    values_.push_back(kPlatformOption);
    values_.push_back(kPlatform);
#endif
    for (int i = 1; i < argc; ++i)
        values_.push_back(argv[i]);
    count_ = int(values_.size());
    values_.push_back(nullptr);
}

void translateToolkit(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Arabic), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void leaveScreenWhenDestroyed(QWidget& window)
{
#ifdef Q_OS_WIN
    // Hidden by its style alone, the window stays drawn: the toolkit's own hiding then finds
    // nothing to do, and destroying it takes it away.
    if (window.isWindow() && window.internalWinId()) {
        const auto handle = reinterpret_cast<HWND>(window.internalWinId());
        SetWindowLongPtrW(handle, GWL_STYLE, GetWindowLongPtrW(handle, GWL_STYLE) & ~LONG_PTR(WS_VISIBLE));
    }
#else
    Q_UNUSED(window);
#endif
}

} // namespace filonas::platform
