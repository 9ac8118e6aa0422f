// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens on a denser display, run with QT_SCALE_FACTOR set: every picture brings a pixel
// for each pixel of the screen and is shown without being resampled again, and the pointers
// grow with the screen. Where the X11 server puts a pointer's hot spot is checked on a real
// server by pointer_test.py.
#include "catalogue.h"
#include "design.h"
#include "fixture.h"
#include "look.h"

#include <QLabel>
#include <cmath>
#include <memory>

using namespace filonas;
using namespace filonas::testing;

Q_DECLARE_METATYPE(filonas::ScreenId)

namespace {

qreal ratio() { return qApp->devicePixelRatio(); }

// Pixels alone, whatever density they were made for.
QImage pixels(QImage image)
{
    image.setDevicePixelRatio(1.0);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage pixels(const QPixmap& pixmap) { return pixels(pixmap.toImage()); }

// The part of a grabbed window that a rectangle in the window's own coordinates covers.
QImage shown(const QImage& grabbed, const QRect& logical)
{
    const QRect device(QPoint(qRound(logical.x() * ratio()), qRound(logical.y() * ratio())),
        QSize(qRound(logical.width() * ratio()), qRound(logical.height() * ratio())));
    return pixels(grabbed.copy(device));
}

// The drawing made for screens of twice the density, as the artwork generator wrote it.
QImage sharperDrawing(std::string_view file)
{
    QString path = QStringLiteral(":/assets/") + QString::fromLatin1(file.data(), qsizetype(file.size()));
    path.insert(path.lastIndexOf(u'.'), QStringLiteral("@2x"));
    return pixels(QImage(path));
}

} // namespace

class HighDpiTest : public ProgramSuite {
    Q_OBJECT

private slots:
    void initTestCase() { qInfo("device pixel ratio %g", ratio()); }

    void everyPictureHasAPixelForEachScreenPixel_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("natural");
        for (const auto& picture : assets::kPictures)
            QTest::newRow(picture.file.data())
                << QString::fromLatin1(picture.file.data()) << QSize(picture.width, picture.height);
    }
    void everyPictureHasAPixelForEachScreenPixel()
    {
        QFETCH(QString, file);
        QFETCH(QSize, natural);
        const QPixmap picture = look::picture(file.toStdString());
        QCOMPARE(picture.devicePixelRatio(), ratio());
        QVERIFY2(std::abs(picture.width() - natural.width() * ratio()) <= 1
                && std::abs(picture.height() - natural.height() * ratio()) <= 1,
            qPrintable(QStringLiteral("%1 x %2 pixels").arg(picture.width()).arg(picture.height())));
    }

    // Pixel for pixel: painting did not resample (and so soften) what the screen was given.
    void backgroundsAndDrawingsAreShownAsTheyAre_data()
    {
        QTest::addColumn<ScreenId>("screen");
        for (int i = 0; i < kScreenCount; ++i)
            QTest::newRow(design(ScreenId(i)).name.data()) << ScreenId(i);
    }
    void backgroundsAndDrawingsAreShownAsTheyAre()
    {
        QFETCH(ScreenId, screen);
        const ScreenDesign& layout = design(screen);
        runtime->show(screen);
        QWidget* window = runtime->window(screen);
        const QImage grabbed = window->grab().toImage();
        QCOMPARE(grabbed.size(), window->size() * ratio());

        // Every design leaves its top-left corner to the background.
        const QRect corner(0, 0, 8, 8);
        const QPixmap background = look::picture(layout.background);
        QCOMPARE(shown(grabbed, corner), pixels(background).copy(shown(grabbed, corner).rect()));

        for (const ControlDesign& row : layout.controls) {
            if (row.kind != ControlKind::Image)
                continue;
            const auto* drawing = window->findChild<QLabel*>(QLatin1StringView(row.name));
            const QRect inside(
                drawing->mapTo(window, drawing->contentsRect().topLeft()), drawing->contentsRect().size());
            QCOMPARE(shown(grabbed, inside), pixels(look::picture(row.picture)));
            if (qFuzzyCompare(ratio(), 2.0))
                QCOMPARE(shown(grabbed, inside), sharperDrawing(row.picture));
        }
    }

    void pointersGrowWithTheScreen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("arrow") << QString::fromLatin1(assets::kArrowPointer.data());
        QTest::newRow("globe") << QString::fromLatin1(assets::kGlobePointer.data());
    }
    void pointersGrowWithTheScreen()
    {
        QFETCH(QString, file);
        const QCursor pointer = look::pointer(file.toStdString());
        const QImage image = pixels(pointer.pixmap());
        QVERIFY(std::abs(image.width() - 32 * ratio()) <= 1);
        QVERIFY(std::abs(image.height() - 32 * ratio()) <= 1);
        // Away from X11 the hot spot is in device-independent pixels, and it points with the
        // pointer's tip: a pixel that is drawn.
        const QPoint hotSpot = (QPointF(pointer.hotSpot()) * ratio()).toPoint();
        QVERIFY2(qAlpha(image.pixel(hotSpot)) > 0,
            qPrintable(QStringLiteral("hot spot %1, %2 is transparent").arg(hotSpot.x()).arg(hotSpot.y())));
    }
};

FILONAS_TEST_MAIN(HighDpiTest)
#include "test_high_dpi.moc"
