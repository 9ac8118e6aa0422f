// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "contact_sheet.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>

namespace artwork {

namespace {

// A tiny 5 x 7 font with two rows of descenders, of our own, so that the sheet's captions do not depend on
// the fonts a machine has installed.
struct Glyph {
    char character;
    std::array<std::uint8_t, 9> rows; // leftmost pixel in bit 4; rows 7 and 8 hang below the line
};

// Covers the lower-case letters, the digits and four signs; drawText lowers its input first, so
// capitals share these entries. The search is linear, so the order is free, and the array takes
// its size from the list.
constexpr std::array kGlyphs{
    Glyph{'a', {0b00000, 0b00000, 0b01110, 0b00001, 0b01111, 0b10001, 0b01111, 0b00000, 0b00000}},
    Glyph{'b', {0b10000, 0b10000, 0b11110, 0b10001, 0b10001, 0b10001, 0b11110, 0b00000, 0b00000}},
    Glyph{'c', {0b00000, 0b00000, 0b01111, 0b10000, 0b10000, 0b10000, 0b01111, 0b00000, 0b00000}},
    Glyph{'d', {0b00001, 0b00001, 0b01111, 0b10001, 0b10001, 0b10001, 0b01111, 0b00000, 0b00000}},
    Glyph{'e', {0b00000, 0b00000, 0b01110, 0b10001, 0b11111, 0b10000, 0b01111, 0b00000, 0b00000}},
    Glyph{'f', {0b00110, 0b01000, 0b11110, 0b01000, 0b01000, 0b01000, 0b01000, 0b00000, 0b00000}},
    Glyph{'g', {0b00000, 0b00000, 0b01111, 0b10001, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110}},
    Glyph{'h', {0b10000, 0b10000, 0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b00000, 0b00000}},
    Glyph{'i', {0b00100, 0b00000, 0b01100, 0b00100, 0b00100, 0b00100, 0b01110, 0b00000, 0b00000}},
    Glyph{'j', {0b00010, 0b00000, 0b00110, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    Glyph{'k', {0b10000, 0b10000, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b00000, 0b00000}},
    Glyph{'l', {0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110, 0b00000, 0b00000}},
    Glyph{'m', {0b00000, 0b00000, 0b11010, 0b10101, 0b10101, 0b10101, 0b10101, 0b00000, 0b00000}},
    Glyph{'n', {0b00000, 0b00000, 0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b00000, 0b00000}},
    Glyph{'o', {0b00000, 0b00000, 0b01110, 0b10001, 0b10001, 0b10001, 0b01110, 0b00000, 0b00000}},
    Glyph{'p', {0b00000, 0b00000, 0b11110, 0b10001, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000}},
    Glyph{'q', {0b00000, 0b00000, 0b01111, 0b10001, 0b10001, 0b10001, 0b01111, 0b00001, 0b00001}},
    Glyph{'r', {0b00000, 0b00000, 0b10110, 0b11001, 0b10000, 0b10000, 0b10000, 0b00000, 0b00000}},
    Glyph{'s', {0b00000, 0b00000, 0b01111, 0b10000, 0b01110, 0b00001, 0b11110, 0b00000, 0b00000}},
    Glyph{'t', {0b01000, 0b01000, 0b11110, 0b01000, 0b01000, 0b01001, 0b00110, 0b00000, 0b00000}},
    Glyph{'u', {0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b10011, 0b01101, 0b00000, 0b00000}},
    Glyph{'v', {0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00000, 0b00000}},
    Glyph{'w', {0b00000, 0b00000, 0b10001, 0b10001, 0b10101, 0b10101, 0b01010, 0b00000, 0b00000}},
    Glyph{'x', {0b00000, 0b00000, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b00000, 0b00000}},
    Glyph{'y', {0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110}},
    Glyph{'z', {0b00000, 0b00000, 0b11111, 0b00010, 0b00100, 0b01000, 0b11111, 0b00000, 0b00000}},
    Glyph{'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110, 0b00000, 0b00000}},
    Glyph{'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110, 0b00000, 0b00000}},
    Glyph{'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111, 0b00000, 0b00000}},
    Glyph{'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110, 0b00000, 0b00000}},
    Glyph{'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010, 0b00000, 0b00000}},
    Glyph{'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110, 0b00000, 0b00000}},
    Glyph{'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110, 0b00000, 0b00000}},
    Glyph{'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00000, 0b00000}},
    Glyph{'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110, 0b00000, 0b00000}},
    Glyph{'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100, 0b00000, 0b00000}},
    Glyph{'_', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000}},
    Glyph{'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100, 0b00000, 0b00000}},
    Glyph{'@', {0b01110, 0b10001, 0b10111, 0b10101, 0b10111, 0b10000, 0b01111, 0b00000, 0b00000}},
    Glyph{'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000}},
};

// Five glyph columns and one blank one. contactSheet measures captions with the same constant, so
// the width it reserves matches what drawText uses.
constexpr int kGlyphAdvance = 6;
// Must not exceed the size of Glyph::rows, because drawText indexes the rows up to it.
constexpr int kGlyphHeight = 9;
constexpr int kMargin = 12;
constexpr int kGap = 12;
constexpr int kCaptionGap = 4;
constexpr int kSheetWidth = 1100;
const QColor kSheetColour(236, 236, 232);
const QColor kInkColour(40, 40, 48);

// Sets single pixels on the image, with (x, y) as the top left corner of the first glyph. There is
// no wrapping, so the caller has to reserve enough room.
void drawText(QImage& sheet, int x, int y, const QString& text)
{
    for (const QChar c : text) {
        // toLatin1 gives 0 for a character outside Latin-1, which matches no glyph.
        const char wanted = static_cast<char>(c.toLower().toLatin1());
        const auto glyph = std::find_if(
            kGlyphs.begin(), kGlyphs.end(), [&](const Glyph& g) { return g.character == wanted; });
        if (glyph != kGlyphs.end()) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int column = 0; column < 5; ++column) {
                    // The mask starts at bit 4 for column 0 and ends at bit 0 for column 4, so a
                    // row of 0b01100 inks columns 1 and 2.
                    if (glyph->rows[row] & (0x10 >> column))
                        sheet.setPixelColor(x + column, y + row, kInkColour);
                }
            }
        }
        // Advances even when no glyph was found, so an unknown character leaves a blank cell and
        // the text keeps its measured width.
        x += kGlyphAdvance;
    }
}

// Transparent pictures sit on a checkerboard so that their mask shows.
void drawChecker(QPainter& p, const QRect& area)
{
    constexpr int kSquare = 4;
    p.fillRect(area, QColor(255, 255, 255));
    // QRect's right and bottom are the last pixels inside the area, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); y += kSquare) {
        for (int x = area.left(); x <= area.right(); x += kSquare) {
            // Counting squares from the area's own corner starts each picture's pattern with
            // white, wherever it sits. Clipping keeps the last squares inside: in an area 10
            // pixels wide, the third square is only 2 wide.
            if (((x - area.left()) / kSquare + (y - area.top()) / kSquare) % 2)
                p.fillRect(QRect(x, y, kSquare, kSquare).intersected(area), QColor(204, 204, 204));
        }
    }
}

} // namespace

// Works in passes: it first gives every entry a place, since the sheet's height is known only
// after that, then draws the pictures and finally the captions. Entries keep their order, filling
// rows from left to right.
QImage contactSheet(const std::vector<SheetEntry>& entries)
{
    struct Placed {
        // Points into the caller's vector to avoid copying entries; this holds because the vector
        // is not changed during the call.
        const SheetEntry* entry;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    for (const SheetEntry& entry : entries) {
        // A long name can be wider than its picture: 20 characters need 120 pixels, so a picture
        // 64 wide gets a cell of 120 and the next caption does not run into it.
        const int cellWidth
            = std::max(entry.image.width(), static_cast<int>(entry.name.size()) * kGlyphAdvance);
        const int cellHeight = entry.image.height() + kCaptionGap + kGlyphHeight;
        // Cells must end by 1100 - 12 = 1088. With cells 400 wide, the first two start at 12 and
        // 424; the third would run from 836 to 1236, so it wraps. The first test keeps an
        // oversized cell from leaving an empty row before it.
        if (x > kMargin && x + cellWidth > kSheetWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({&entry, QPoint(x, y)});
        x += cellWidth + kGap;
        // The tallest cell, caption included, decides where the next row starts.
        rowHeight = std::max(rowHeight, cellHeight);
    }

    // The loop adds a row's height to y only when it wraps, so the last row is added here. With no
    // entries the sheet is just the two margins, 24 pixels high.
    QImage sheet(kSheetWidth, y + rowHeight + kMargin, QImage::Format_RGB32);
    sheet.fill(kSheetColour);
    QPainter p(&sheet);
    for (const Placed& item : placed) {
        const QImage& image = item.entry->image;
        const QRect area(item.at, image.size());
        // This asks about the image's format, not its pixels, so a fully opaque picture in an
        // alpha format gets a checkerboard too, hidden beneath it.
        if (image.hasAlphaChannel())
            drawChecker(p, area);
        p.drawImage(item.at, image);
    }
    // Painting ends before drawText changes pixels directly, so the painter and those writes never
    // work on the sheet at the same time.
    p.end();
    for (const Placed& item : placed)
        drawText(
            sheet, item.at.x(), item.at.y() + item.entry->image.height() + kCaptionGap, item.entry->name);
    return sheet;
}

} // namespace artwork
