// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every picture the screens load must be compiled in, of its designed file kind and
// pixel size, with a twice-size version for high-DPI screens.
#include "catalogue.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

namespace {

QString resourcePath(std::string_view file)
{
    return QStringLiteral(":/assets/") + QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

QString twiceName(std::string_view file)
{
    const QString name = resourcePath(file);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

quint16 le16(const QByteArray& bytes, int at)
{
    return static_cast<quint16>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8);
}

// The kind is judged by the file's own bytes, not by its name.
bool hasKind(const QByteArray& bytes, assets::Kind kind)
{
    switch (kind) {
    case assets::Kind::Jpeg:
        return bytes.startsWith("\xFF\xD8\xFF");
    case assets::Kind::Bmp:
        // The screens' drawings and the cuboid's texture are 24 bits a pixel, uncompressed.
        return bytes.startsWith("BM") && bytes.size() > 34 && le16(bytes, 28) == 24 && le16(bytes, 30) == 0;
    case assets::Kind::Ico:
        // One uncompressed bitmap image; whether its transparency is a hard mask is
        // checked on the decoded pixels.
        return bytes.startsWith(QByteArray("\0\0\1\0\1\0", 6)) && bytes.size() > 62 && le16(bytes, 22) == 40
            && le16(bytes, 36) == 32 && le16(bytes, 38) == 0;
    case assets::Kind::Png:
        return bytes.startsWith("\x89PNG\r\n\x1A\n");
    }
    return false;
}

QByteArray readerFormat(assets::Kind kind)
{
    switch (kind) {
    case assets::Kind::Jpeg:
        return "jpeg";
    case assets::Kind::Bmp:
        return "bmp";
    case assets::Kind::Ico:
        return "ico";
    case assets::Kind::Png:
        return "png";
    }
    return {};
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsCompiledInWithItsKindAndSize_data();
    void everyPictureIsCompiledInWithItsKindAndSize();
    void pointersAndIconsAreTransparentAroundTheirDrawing_data();
    void pointersAndIconsAreTransparentAroundTheirDrawing();
    void eachPointerPointsWithADrawnPixel_data();
    void eachPointerPointsWithADrawnPixel();
};

void TestAssets::everyPictureIsCompiledInWithItsKindAndSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    for (const assets::Picture& picture : assets::kPictures) {
        const QSize size(picture.width, picture.height);
        QTest::addRow("%s", resourcePath(picture.file).toUtf8().constData())
            << resourcePath(picture.file) << static_cast<int>(picture.kind) << size;
        QTest::addRow("%s", twiceName(picture.file).toUtf8().constData())
            << twiceName(picture.file) << static_cast<int>(picture.kind) << size * 2;
    }
    for (const assets::Picture& picture : assets::kAppIconPngs) {
        QTest::addRow("%s", resourcePath(picture.file).toUtf8().constData()) << resourcePath(
            picture.file) << static_cast<int>(picture.kind) << QSize(picture.width, picture.height);
    }
}

void TestAssets::everyPictureIsCompiledInWithItsKindAndSize()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QSize, size);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), "missing from the resources");
    QVERIFY2(hasKind(file.readAll(), static_cast<assets::Kind>(kind)), "not of its designed kind");

    QImageReader reader(path);
    QCOMPARE(reader.format(), readerFormat(static_cast<assets::Kind>(kind)));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void TestAssets::pointersAndIconsAreTransparentAroundTheirDrawing_data()
{
    QTest::addColumn<QString>("path");
    for (const assets::Picture& picture : assets::kPictures) {
        if (picture.kind != assets::Kind::Ico)
            continue;
        QTest::addRow("%s", resourcePath(picture.file).toUtf8().constData()) << resourcePath(picture.file);
        QTest::addRow("%s", twiceName(picture.file).toUtf8().constData()) << twiceName(picture.file);
    }
    for (const assets::Picture& picture : assets::kAppIconPngs)
        QTest::addRow("%s", resourcePath(picture.file).toUtf8().constData()) << resourcePath(picture.file);
}

// A mask that lost its way shows as a black or white square around the drawing.
void TestAssets::pointersAndIconsAreTransparentAroundTheirDrawing()
{
    QFETCH(QString, path);
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            transparent += alpha == 0;
            opaque += alpha == 255;
        }
    }
    const int area = image.width() * image.height();
    QVERIFY2(transparent >= area / 10, "hardly any transparent pixels");
    QVERIFY2(opaque >= area / 10, "hardly anything drawn");
}

void TestAssets::eachPointerPointsWithADrawnPixel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("hotSpot");
    const auto add = [](std::string_view file, assets::HotSpot spot) {
        QTest::addRow("%s", resourcePath(file).toUtf8().constData())
            << resourcePath(file) << QPoint(spot.x, spot.y);
        QTest::addRow("%s", twiceName(file).toUtf8().constData())
            << twiceName(file) << QPoint(spot.x, spot.y) * 2;
    };
    add(assets::kArrowPointer, assets::kArrowHotSpot);
    add(assets::kGlobePointer, assets::kGlobeHotSpot);
}

// The hot spot sits on the arrow's tip and the pin's point: a drawn pixel at the very
// end of the drawing, so most of its surroundings are empty. A hot spot left behind
// after redrawing lands on nothing or inside the body.
void TestAssets::eachPointerPointsWithADrawnPixel()
{
    QFETCH(QString, path);
    QFETCH(QPoint, hotSpot);
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(image.rect().contains(hotSpot));
    QCOMPARE(qAlpha(image.pixel(hotSpot)), 255);

    const int reach = 3 * image.width() / 32;
    int drawn = 0;
    int around = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint at = hotSpot + QPoint(dx, dy);
            ++around;
            drawn += image.rect().contains(at) && qAlpha(image.pixel(at)) > 0;
        }
    }
    QVERIFY2(drawn * 2 < around, "the hot spot is inside the drawing, not at its tip");
}

QTEST_GUILESS_MAIN(TestAssets)
#include "test_assets.moc"
