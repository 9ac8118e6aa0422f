// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon and the two mouse pointers. Each is designed on a 32-unit grid and
// drawn afresh at whatever size the canvas has; at 32 px an outline unit is one pixel,
// which keeps the hard 1-bit mask of an icon file clean.
#include "icons.h"

#include <QPainterPath>
#include <cmath>

namespace artwork {

namespace {

constexpr double kGrid = 32.0;

std::unique_ptr<QPainter> iconPainter(Canvas& canvas)
{
    auto p = canvas.painter();
    p->scale(canvas.width() / kGrid, canvas.height() / kGrid);
    return p;
}

// Outlines one grid unit wide at pointer sizes, finer on the large desktop icons.
double outlineWidth(const Canvas& canvas) { return canvas.width() * canvas.scale() > 64 ? 0.7 : 1.0; }

QPen outlinePen(const Canvas& canvas, QColor colour)
{
    return QPen(colour, outlineWidth(canvas), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

struct CubeColours {
    QColor front;
    QColor top;
    QColor side;
};

// A cube in the oblique view children know from school books: a square front, with the
// top and the right side receding up and to the right.
void drawCube(
    QPainter& p, QPointF frontTopLeft, double edge, double depth, const CubeColours& colours, QPen pen)
{
    const QPointF a = frontTopLeft;
    const QPointF b = a + QPointF(edge, 0);
    const QPointF c = a + QPointF(edge, edge);
    const QPointF d = a + QPointF(0, edge);
    const QPointF back(depth, -depth);
    p.setPen(pen);
    p.setBrush(colours.top);
    p.drawPolygon(QPolygonF{a, b, b + back, a + back});
    p.setBrush(colours.side);
    p.drawPolygon(QPolygonF{b, c, c + back, b + back});
    p.setBrush(colours.front);
    p.drawPolygon(QPolygonF{a, b, c, d});
}

QPainterPath handOutline()
{
    QPainterPath hand;
    hand.moveTo(13.0, 32.5); // left side of the wrist, below the icon's edge
    hand.lineTo(12.5, 28.5);
    hand.cubicTo(8.0, 27.5, 3.5, 25.5, 2.5, 20.0); // heel of the hand round to the thumb
    hand.cubicTo(1.8, 16.5, 2.2, 13.0, 4.2, 12.6); // thumb's outer side up to its tip
    hand.cubicTo(6.2, 12.3, 7.2, 14.5, 7.6, 17.0);
    hand.lineTo(8.0, 20.5); // thumb's inner side down to the palm
    hand.lineTo(24.0, 20.5); // the palm the cubes stand on
    hand.cubicTo(24.2, 17.0, 24.6, 12.6, 26.8, 12.4); // fingers curling up on the right
    hand.cubicTo(29.4, 12.2, 30.0, 15.0, 29.9, 18.5);
    hand.cubicTo(29.8, 23.0, 27.5, 26.5, 23.5, 28.0);
    hand.lineTo(23.5, 32.5);
    hand.closeSubpath();
    return hand;
}

} // namespace

void paintAppIcon(Canvas& canvas)
{
    auto p = iconPainter(canvas);
    const QPen pen = outlinePen(canvas, QColor(92, 52, 28));

    const QPainterPath hand = handOutline();
    QLinearGradient skin(0, 12, 0, 32);
    skin.setColorAt(0, QColor(255, 218, 178));
    skin.setColorAt(1, QColor(236, 172, 122));
    p->setPen(pen);
    p->setBrush(skin);
    p->drawPath(hand);

    const QPen cubePen = outlinePen(canvas, QColor(40, 30, 40));
    drawCube(*p, {7.0, 12.5}, 8.0, 3.0, {QColor(255, 208, 0), QColor(255, 236, 120), QColor(212, 160, 0)},
        cubePen);
    drawCube(*p, {15.0, 12.5}, 8.0, 3.0, {QColor(36, 104, 226), QColor(112, 166, 255), QColor(22, 70, 168)},
        cubePen);
    drawCube(*p, {11.0, 3.5}, 8.0, 3.0, {QColor(228, 38, 38), QColor(255, 112, 100), QColor(168, 22, 22)},
        cubePen);

    // The fingers close over the blue cube's side, so the hand holds rather than carries.
    QPainterPath fingers;
    fingers.moveTo(22.8, 20.5);
    fingers.cubicTo(23.0, 16.5, 24.2, 12.6, 26.8, 12.4);
    fingers.cubicTo(29.4, 12.2, 30.0, 15.0, 29.9, 18.5);
    fingers.cubicTo(29.8, 22.0, 27.0, 24.0, 24.0, 24.0);
    fingers.closeSubpath();
    p->setPen(pen);
    p->setBrush(skin);
    p->drawPath(fingers);
    p->setPen(QPen(QColor(150, 90, 55), outlineWidth(canvas) * 0.8, Qt::SolidLine, Qt::RoundCap));
    for (const double y : {15.5, 18.0, 20.5})
        p->drawLine(QPointF(25.2, y), QPointF(29.2, y + 0.3));

    // A shirt cuff makes the shape read as a hand at 32 px.
    p->setPen(pen);
    p->setBrush(QColor(64, 170, 96));
    p->drawRect(QRectF(12.0, 29.0, 12.0, 4.0));
}

void paintMaskableAppIcon(Canvas& canvas)
{
    // The safe zone is the middle circle of four fifths of the side; the drawing fills a square
    // inside it, with a little room to spare.
    constexpr double kDrawing = 0.54;
    auto p = canvas.painter();
    QLinearGradient ground(0, 0, canvas.width(), canvas.height());
    ground.setColorAt(0, QColor(112, 44, 150));
    ground.setColorAt(1, QColor(196, 64, 150));
    p->fillRect(QRectF(0, 0, canvas.width(), canvas.height()), ground);

    const int side = static_cast<int>(canvas.width() * kDrawing);
    const double at = (canvas.width() - side) / 2.0;
    // The sleeve runs on to the edge, so that the hand comes into the picture from below.
    const double unit = side / 32.0;
    p->setPen(QPen(QColor(92, 52, 28), unit * 0.7));
    p->setBrush(QColor(64, 170, 96));
    p->drawRect(QRectF(at + 12.0 * unit, at + 30.0 * unit, 12.0 * unit, canvas.height()));

    Canvas icon(side, side, canvas.scale(), true);
    paintAppIcon(icon);
    p->drawImage(QRectF(at, at, side, side), icon.image());
}

void paintArrowPointer(Canvas& canvas)
{
    auto p = iconPainter(canvas);
    // The classic pointer shape with its tip at the hot spot's pixel centre.
    const QPointF tip(assets::kArrowHotSpot.x + 0.5, assets::kArrowHotSpot.y + 0.5);
    QPolygonF arrow;
    for (const QPointF& corner : {QPointF(0, 0), QPointF(0, 17), QPointF(4.2, 13.2), QPointF(7.2, 19.6),
             QPointF(10.0, 18.4), QPointF(7.1, 12.2), QPointF(12.3, 12.2)})
        arrow << tip + corner;

    QLinearGradient fill(tip, tip + QPointF(10, 17));
    fill.setColorAt(0, QColor(255, 196, 64));
    fill.setColorAt(0.55, QColor(255, 140, 0));
    fill.setColorAt(1, QColor(232, 96, 0));
    p->setPen(outlinePen(canvas, QColor(96, 40, 0)));
    p->setBrush(fill);
    p->drawPolygon(arrow);
}

void paintGlobePointer(Canvas& canvas)
{
    auto p = iconPainter(canvas);
    const QPointF centre(16.0, 12.0);
    constexpr double kRadius = 11.0;
    const QPen pen = outlinePen(canvas, QColor(20, 40, 90));

    QRadialGradient sea(centre + QPointF(-4, -4), kRadius * 1.6);
    sea.setColorAt(0, QColor(120, 200, 255));
    sea.setColorAt(1, QColor(20, 90, 190));
    p->setPen(Qt::NoPen);
    p->setBrush(sea);
    p->drawEllipse(centre, kRadius, kRadius);

    // Land: a few blobs sampled from seeded noise, inside the sphere only.
    QPainterPath sphere;
    sphere.addEllipse(centre, kRadius, kRadius);
    p->setClipPath(sphere);
    QPainterPath land;
    constexpr double kStep = 0.5;
    for (double y = centre.y() - kRadius; y < centre.y() + kRadius; y += kStep) {
        for (double x = centre.x() - kRadius; x < centre.x() + kRadius; x += kStep) {
            if (fractalNoise(x / 5.0, y / 5.0, 7, 2) > 0.58)
                land.addRect(QRectF(x, y, kStep, kStep));
        }
    }
    p->fillPath(land.simplified(), QColor(70, 170, 70));

    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QColor(230, 245, 255, 170), outlineWidth(canvas) * 0.6));
    p->drawEllipse(centre, kRadius * 0.45, kRadius);
    p->drawLine(QPointF(centre.x(), centre.y() - kRadius), QPointF(centre.x(), centre.y() + kRadius));
    p->drawLine(QPointF(centre.x() - kRadius, centre.y()), QPointF(centre.x() + kRadius, centre.y()));
    p->setClipping(false);
    p->setPen(pen);
    p->drawEllipse(centre, kRadius, kRadius);

    // A red map pin in front, its point on the hot spot's pixel centre.
    const QPointF point(assets::kGlobeHotSpot.x + 0.5, assets::kGlobeHotSpot.y + 0.8);
    const QPointF head(point.x(), point.y() - 12.0);
    constexpr double kHeadRadius = 5.0;
    QPainterPath pin;
    pin.moveTo(point);
    pin.cubicTo(
        point + QPointF(-1.2, -3.5), head + QPointF(-kHeadRadius, 3.5), head + QPointF(-kHeadRadius, 0));
    pin.arcTo(
        QRectF(head.x() - kHeadRadius, head.y() - kHeadRadius, kHeadRadius * 2, kHeadRadius * 2), 180, -180);
    pin.cubicTo(head + QPointF(kHeadRadius, 3.5), point + QPointF(1.2, -3.5), point);
    QRadialGradient red(head + QPointF(-1.5, -2), kHeadRadius * 2.2);
    red.setColorAt(0, QColor(255, 120, 110));
    red.setColorAt(0.5, QColor(226, 30, 30));
    red.setColorAt(1, QColor(150, 10, 10));
    p->setPen(outlinePen(canvas, QColor(90, 0, 0)));
    p->setBrush(red);
    p->drawPath(pin);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(255, 255, 255));
    p->drawEllipse(head, 1.8, 1.8);
}

} // namespace artwork
