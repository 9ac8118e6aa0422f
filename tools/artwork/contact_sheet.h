// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One picture showing every generated picture, for judging them by eye.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace artwork {

struct SheetEntry {
    QString name;
    QImage image;
};

// Lays the entries out in rows in the given order, each above its name.
QImage contactSheet(const std::vector<SheetEntry>& entries);

} // namespace artwork
