// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The common look of every screen: fonts and their substitutes, the label colours,
// and the decoded pictures, icons and pointers.
#pragma once

#include "design.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

class QApplication;
class QWidget;

namespace filonas::look {

// Right-to-left interface, the interface font and substitutes for fonts this desktop lacks.
void applyToApplication(QApplication& app);

QFont font(const FontSpec& wanted);
QColor textColour(TextColour colour);

// The text as the widget's tooltip, right to left and in lines when long, and as what a screen
// reader says of it beyond its name. An empty text takes both away.
void describe(QWidget& widget, const QString& text);

// Decoded once and shared; the sharper @2x drawing is taken on high-density screens.
QPixmap picture(std::string_view file);
QCursor pointer(std::string_view file);
// An empty name clears the icon rather than falling back to the program's.
QIcon windowIcon(std::string_view file);

} // namespace filonas::look
