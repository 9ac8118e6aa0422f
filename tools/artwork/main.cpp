// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every picture of the catalogue, at its own size and at twice that size, and a
// contact sheet of them all. With --check it only reports what no longer matches: a picture
// whose pixels moved beyond a small tolerance, or any other file that differs.
#include "canvas.h"
#include "catalogue.h"
#include "contact_sheet.h"
#include "image_files.h"
#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

struct Output {
    QString file;
    assets::Kind kind;
    bool doubled; // the @2x drawing of a catalogue picture
    QImage image;
    bool inProgram = true; // compiled into the program, not only the web page's
};

QString fileName(std::string_view file)
{
    return QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

QString atTwice(std::string_view file)
{
    const QString name = fileName(file);
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QImage draw(const assets::Picture& picture, int scale)
{
    const bool transparent = picture.kind == assets::Kind::Ico || picture.kind == assets::Kind::Png;
    artwork::Canvas canvas(picture.width, picture.height, scale, transparent);
    artwork::painterFor(picture.file)(canvas);
    return canvas.image();
}

std::vector<Output> drawEverything()
{
    std::vector<Output> outputs;
    for (const assets::Picture& picture : assets::kPictures) {
        outputs.push_back({fileName(picture.file), picture.kind, false, draw(picture, 1)});
        outputs.push_back({atTwice(picture.file), picture.kind, true, draw(picture, 2)});
    }
    for (const assets::Picture& picture : assets::kAppIconPngs)
        outputs.push_back({fileName(picture.file), picture.kind, false, draw(picture, 1)});
    for (const assets::Picture& picture : assets::kWebIcons)
        outputs.push_back({fileName(picture.file), picture.kind, false, draw(picture, 1), false});
    return outputs;
}

QByteArray executableIcon()
{
    std::vector<QImage> sizes;
    for (const int size : assets::kExecutableIconSizes)
        sizes.push_back(draw({assets::kExecutableIcon, assets::Kind::Ico, size, size}, 1));
    return artwork::encodeIconSet(sizes);
}

// The sheet shows the files as written (JPEG blur, the icons' hard mask), not the
// drawings before encoding: each picture at its own size, then the @2x drawings of the
// small ones, whose fine lines most need a look at double size, then the desktop icons.
QImage sheetOf(const std::vector<Output>& outputs, const std::vector<QByteArray>& bytes)
{
    constexpr int kSmallAtTwice = 240;
    const auto inSection = [&](int section, const Output& output) {
        switch (section) {
        case 0:
            return !output.doubled && output.kind != assets::Kind::Png;
        case 1:
            return output.doubled && output.image.width() < kSmallAtTwice;
        default:
            return output.kind == assets::Kind::Png;
        }
    };
    std::vector<artwork::SheetEntry> entries;
    for (int section = 0; section < 3; ++section) {
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            if (inSection(section, outputs[i]))
                entries.push_back({outputs[i].file, QImage::fromData(bytes[i])});
        }
    }
    return artwork::contactSheet(entries);
}

// The list the program's and the tests' builds compile in, kept by the same hand as the
// files themselves so that the two cannot drift apart.
QByteArray resourceList(const std::vector<Output>& outputs)
{
    QByteArray text
        // The tags are split so that licence tools do not read them as this file's own.
        = "# SPDX-"
          "FileCopyrightText: 2026 The Filonas developers\n"
          "#\n"
          "# SPDX-"
          "License-Identifier: GPL-3.0-or-later\n"
          "\n"
          "# Written by tools/artwork from catalogue.h: every picture compiled into the program,\n"
          "# relative to this directory.\n"
          "set(FILONAS_ASSET_FILES\n";
    for (const Output& output : outputs)
        if (output.inProgram)
            text += "    " + output.file.toUtf8() + "\n";
    text += ")\n";
    return text;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

int usage()
{
    std::fputs("usage: artwork <assets-dir> <contact-sheet.png>\n"
               "       artwork --check <assets-dir> <contact-sheet.png>\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool check = !arguments.isEmpty() && arguments.first() == QLatin1String("--check");
    if (check)
        arguments.removeFirst();
    if (arguments.size() != 2)
        return usage();
    const QDir assetsDir(arguments[0]);
    const QString sheetPath = arguments[1];

    try {
        const std::vector<Output> outputs = drawEverything();
        std::vector<QByteArray> bytes;
        for (const Output& output : outputs)
            bytes.push_back(artwork::encode(output.image, output.kind));
        const QByteArray sheet = artwork::encode(sheetOf(outputs, bytes), assets::Kind::Png);

        int differences = 0;
        // A picture is checked by what it shows, not by its bytes: drawing and encoding in
        // floating point may round an edge pixel differently on another processor.
        const auto deliver = [&](const QString& path, const QByteArray& content, bool picture) {
            const QByteArray committed = fileBytes(path);
            if (committed == content)
                return;
            if (!check) {
                writeFile(path, content);
                return;
            }
            if (!picture) {
                std::fprintf(stderr, "differs: %s\n", qPrintable(path));
                ++differences;
                return;
            }
            const artwork::PixelDifference difference = artwork::compareDecoded(committed, content);
            if (difference.moved < 0) {
                std::fprintf(stderr, "differs: %s (missing, unreadable or another size)\n", qPrintable(path));
                ++differences;
            } else if (!difference.withinTolerance()) {
                std::fprintf(stderr, "moved: %s: %d of %d pixels beyond %d levels, by up to %d\n",
                    qPrintable(path), difference.moved, difference.pixels,
                    artwork::PixelDifference::kChannelTolerance, difference.largest);
                ++differences;
            } else if (difference.largest > 0) {
                std::fprintf(stderr, "within tolerance: %s: %d of %d pixels beyond %d levels, by up to %d\n",
                    qPrintable(path), difference.moved, difference.pixels,
                    artwork::PixelDifference::kChannelTolerance, difference.largest);
            }
        };
        for (std::size_t i = 0; i < outputs.size(); ++i)
            deliver(assetsDir.filePath(outputs[i].file), bytes[i], true);
        deliver(assetsDir.filePath(fileName(assets::kExecutableIcon)), executableIcon(), true);
        deliver(assetsDir.filePath(QStringLiteral("assets.cmake")), resourceList(outputs), false);
        deliver(sheetPath, sheet, true);
        return differences == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artwork: %s\n", error.what());
        return 1;
    }
}
