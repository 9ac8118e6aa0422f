// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_files.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace artwork {

namespace {

// Encodes finished pictures as JPEG, BMP, PNG or icon bytes, and measures how far two encoded
// pictures lie apart. JPEG, BMP and PNG go through Qt's writer, while the icon containers are put
// together byte by byte with the little-endian helpers. Pictures that keep transparency pass
// through straightAlpha before they are written. The comparison runs the other way: decodeAll
// unpacks both byte arrays into straight-alpha images, and addDifference adds up the differences
// of each pair into one result.
constexpr int kJpegQuality = 92;
constexpr int kDotsPerMeter = 3780; // 96 dpi; Qt would otherwise take the screen's

// The image is taken by value, so setting its resolution leaves the caller's picture as it was. A
// negative quality keeps the writer's own default.
QByteArray writeWithQt(QImage image, const char* format, int quality = -1)
{
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error(
            "cannot write " + std::string(format) + ": " + writer.errorString().toStdString());
    return bytes;
}

// Low byte first, whatever the machine's own byte order: 0x1234 becomes 34 12.
void putLe16(QByteArray& out, int v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

void putLe32(QByteArray& out, quint32 v)
{
    putLe16(out, static_cast<int>(v & 0xFFFF));
    putLe16(out, static_cast<int>(v >> 16));
}

// Rounds to the nearest whole number for values from zero up: 127 gives 254 / 255 = 0, and 128
// gives 255 / 255 = 1. A tie cannot occur, since 255 is odd.
int divide255(int v) { return (v + 127) / 255; }

// What a pixel shows: colour times coverage, in integers.
QRgb visible(QRgb straight)
{
    // At alpha 2 a full red channel becomes (510 + 127) / 255 = 2, so two such pixels of quite
    // different colours still lie within the tolerance.
    const int a = qAlpha(straight);
    return qRgba(
        divide255(qRed(straight) * a), divide255(qGreen(straight) * a), divide255(qBlue(straight) * a), a);
}

// Alpha counts as a channel of its own; without it, opaque black and full transparency would both
// be zero in colour and pass as equal.
int largestChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

QImage straightAlpha(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Adding half the divisor rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128
            // = 128. A premultiplied channel is at most a, so the result stays within 255. The
            // lambda divides by a, so it may only run when a is not zero.
            const auto channel = [a](int premultiplied) { return (premultiplied * 255 + a / 2) / a; };
            // A fully transparent pixel has no colour left to recover and becomes all zero, which
            // also keeps the division from being reached.
            out[x]
                = a == 0 ? 0u : qRgba(channel(qRed(in[x])), channel(qGreen(in[x])), channel(qBlue(in[x])), a);
        }
    }
    return result;
}

namespace {

std::vector<QImage> decodeAll(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    std::vector<QImage> images;
    // At least one read is tried even when the reader reports no count, so bytes that do not
    // decode still yield one null image for compareDecoded to notice.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        // The reader already stands on the first picture; it must be moved on only before the
        // later ones.
        if (i > 0 && !reader.jumpToNextImage())
            break;
        QImage image = reader.read();
        // Straight alpha from the decoders as they are; only that conversion is exact everywhere.
        images.push_back(image.format() == QImage::Format_ARGB32_Premultiplied
                ? straightAlpha(image)
                : image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// Both images must have the same size and be ARGB32, because the rows are read as QRgb and the
// loops take their bounds from the first alone; compareDecoded checks the sizes beforehand. The
// totals carry on from one picture of an icon file to the next.
void addDifference(PixelDifference& difference, const QImage& straightA, const QImage& straightB)
{
    difference.pixels += straightA.width() * straightA.height();
    for (int y = 0; y < straightA.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(straightA.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(straightB.constScanLine(y));
        for (int x = 0; x < straightA.width(); ++x) {
            const int channel = largestChannelDifference(visible(lineA[x]), visible(lineB[x]));
            difference.largest = std::max(difference.largest, channel);
            // Strictly beyond: with a tolerance of 2, a difference of 2 is not counted and one of
            // 3 is.
            if (channel > PixelDifference::kChannelTolerance)
                ++difference.moved;
        }
    }
}

} // namespace

PixelDifference compareDecoded(const QByteArray& expected, const QByteArray& actual)
{
    const std::vector<QImage> a = decodeAll(expected);
    const std::vector<QImage> b = decodeAll(actual);
    PixelDifference difference{0, 0, 0};
    if (a.size() != b.size())
        return {-1, 0, 0};
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Null images are tested for themselves, because two of them have equal sizes and would
        // otherwise pass as a match.
        if (a[i].isNull() || b[i].isNull() || a[i].size() != b[i].size())
            return {-1, 0, 0};
        addDifference(difference, a[i], b[i]);
    }
    return difference;
}

QByteArray encodeIcon(const QImage& picture)
{
    const QImage image = straightAlpha(picture);
    const int w = image.width();
    const int h = image.height();
    if (w > 256 || h > 256)
        throw std::runtime_error("icons are at most 256 pixels");
    constexpr int kBytesPerPixel = 4;
    const int colourStride = w * kBytesPerPixel;
    // Mask rows hold one bit per pixel and are padded to whole groups of four bytes: 32 pixels
    // need 4 bytes, 48 need 8.
    const int maskStride = (w + 31) / 32 * 4;
    // For 32 x 32 pixels this is (128 + 4) * 32 = 4224 bytes, colour and mask together.
    const quint32 dataSize = static_cast<quint32>((colourStride + maskStride) * h);
    constexpr int kDirSize = 6 + 16;
    constexpr int kHeaderSize = 40;

    QByteArray out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // icon, not cursor
    putLe16(out, 1); // one image
    // The width and height fields are single bytes, so 256 does not fit and is written as 0.
    out.append(static_cast<char>(w == 256 ? 0 : w));
    out.append(static_cast<char>(h == 256 ? 0 : h));
    out.append('\0'); // no palette
    out.append('\0');
    putLe16(out, 1); // planes
    putLe16(out, kBytesPerPixel * 8);
    putLe32(out, kHeaderSize + dataSize);
    // The picture starts right behind the directory, at byte 22.
    putLe32(out, kDirSize);

    putLe32(out, kHeaderSize);
    putLe32(out, static_cast<quint32>(w));
    putLe32(out, static_cast<quint32>(h * 2)); // colour rows plus mask rows
    putLe16(out, 1);
    putLe16(out, kBytesPerPixel * 8);
    putLe32(out, 0); // uncompressed
    putLe32(out, dataSize);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);

    // Both loops below ask this one test, so the fourth colour byte and the mask bit cannot
    // disagree.
    const auto opaque = [&](int x, int y) { return qAlpha(image.pixel(x, y)) >= 128; };
    // Rows are stored from the bottom up, in the mask as well as in the colours.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y))
                continue; // black under a set mask bit leaves the screen unchanged
            const QRgb c = image.pixel(x, y);
            row[x * kBytesPerPixel] = static_cast<char>(qBlue(c));
            row[x * kBytesPerPixel + 1] = static_cast<char>(qGreen(c));
            row[x * kBytesPerPixel + 2] = static_cast<char>(qRed(c));
            row[x * kBytesPerPixel + 3] = static_cast<char>(0xFF);
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
            // Padding bits stay 0.
            if (!opaque(x, y))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray encodeIconSet(const std::vector<QImage>& sizes)
{
    constexpr int kEntrySize = 16;
    std::vector<QByteArray> pngs;
    // The PNGs are encoded before the directory is written, because its entries state their
    // lengths and offsets.
    for (const QImage& image : sizes) {
        if (image.width() > 256 || image.height() > 256)
            throw std::runtime_error("icons are at most 256 pixels");
        pngs.push_back(writeWithQt(straightAlpha(image), "png"));
    }
    QByteArray out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // icon, not cursor
    putLe16(out, static_cast<int>(sizes.size()));
    // The first picture follows the whole directory: with two sizes it starts at 6 + 2 * 16 = 38,
    // and the second at 38 plus the first one's length.
    quint32 offset = 6 + kEntrySize * static_cast<quint32>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        out.append(static_cast<char>(sizes[i].width() == 256 ? 0 : sizes[i].width()));
        out.append(static_cast<char>(sizes[i].height() == 256 ? 0 : sizes[i].height()));
        out.append('\0'); // no palette
        out.append('\0');
        putLe16(out, 1); // planes
        putLe16(out, 32);
        putLe32(out, static_cast<quint32>(pngs[i].size()));
        putLe32(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    // The order must be that of the entries above, or their offsets would point at the wrong
    // pictures.
    for (const QByteArray& png : pngs)
        out.append(png);
    return out;
}

QByteArray encode(const QImage& image, assets::Kind kind)
{
    switch (kind) {
    case assets::Kind::Jpeg:
        // RGB32, like the RGB888 used for BMP, carries no alpha, so transparency survives only in
        // the PNG and icon kinds.
        return writeWithQt(image.convertToFormat(QImage::Format_RGB32), "jpeg", kJpegQuality);
    case assets::Kind::Bmp:
        return writeWithQt(image.convertToFormat(QImage::Format_RGB888), "bmp");
    case assets::Kind::Png:
        return writeWithQt(straightAlpha(image), "png");
    case assets::Kind::Ico:
        return encodeIcon(image);
    }
    throw std::runtime_error("unknown picture kind");
}

} // namespace artwork
