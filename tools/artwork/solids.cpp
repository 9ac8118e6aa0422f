// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawings of the solids as a school book draws them: a grey solid on white, every
// edge a black line and the edges at the back dashed. Lines sit on pixel centres so the
// straight edges stay one crisp pixel wide at 1x and two at 2x.
#include "solids.h"

#include <QPainterPath>

namespace artwork {

namespace {

const QColor kPaper(255, 255, 255);
const QColor kEdge(0, 0, 0);
const QColor kTopFace(212, 212, 218);
const QColor kFrontFace(166, 166, 174);
const QColor kSideFace(124, 124, 134);

QPen edgePen() { return QPen(kEdge, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

QPen hiddenEdgePen()
{
    QPen pen(kEdge, 1.0, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({3, 2});
    return pen;
}

// A face shaded from light at one corner to its base colour, so the solid looks lit.
QBrush faceBrush(const QColor& base, QPointF from, QPointF to)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, base.lighter(112));
    gradient.setColorAt(1, base);
    return gradient;
}

// A box in oblique view: the front face, then the back face moved up and right by depth.
void paintBox(Canvas& canvas, QRectF front, QPointF depth)
{
    auto p = canvas.painter();
    p->fillRect(QRectF(0, 0, canvas.width(), canvas.height()), kPaper);

    const QPointF a = front.topLeft();
    const QPointF b = front.topRight();
    const QPointF c = front.bottomRight();
    const QPointF d = front.bottomLeft();
    const QPointF backA = a + depth;
    const QPointF backB = b + depth;
    const QPointF backC = c + depth;
    const QPointF backD = d + depth;

    p->setPen(Qt::NoPen);
    p->setBrush(faceBrush(kTopFace, a, backB));
    p->drawPolygon(QPolygonF{a, b, backB, backA});
    p->setBrush(faceBrush(kSideFace, b, backC));
    p->drawPolygon(QPolygonF{b, c, backC, backB});
    p->setBrush(faceBrush(kFrontFace, a, c));
    p->drawPolygon(QPolygonF{a, b, c, d});

    p->setBrush(Qt::NoBrush);
    p->setPen(hiddenEdgePen());
    p->drawLine(d, backD);
    p->drawLine(backD, backC);
    p->drawLine(backD, backA);

    p->setPen(edgePen());
    p->drawPolygon(QPolygonF{a, b, c, d});
    p->drawPolyline(QPolygonF{a, backA, backB, backC, c});
    p->drawLine(b, backB);
}

} // namespace

void paintCuboid(Canvas& canvas) { paintBox(canvas, QRectF(3.5, 14.5, 70, 28), QPointF(23, -11)); }

void paintCube(Canvas& canvas) { paintBox(canvas, QRectF(4.5, 16.5, 42, 42), QPointF(22, -14)); }

void paintCylinder(Canvas& canvas)
{
    auto p = canvas.painter();
    p->fillRect(QRectF(0, 0, canvas.width(), canvas.height()), kPaper);

    constexpr double kLeft = 4.5;
    constexpr double kRight = 51.5;
    constexpr double kTop = 10.5;
    constexpr double kBottom = 66.5;
    constexpr double kRy = 7.0;
    const QRectF topEllipse(kLeft, kTop - kRy, kRight - kLeft, 2 * kRy);
    const QRectF bottomEllipse(kLeft, kBottom - kRy, kRight - kLeft, 2 * kRy);

    // The curved side, lit from the left like a real tin.
    QPainterPath side;
    side.moveTo(kLeft, kTop);
    side.lineTo(kLeft, kBottom);
    side.arcTo(bottomEllipse, 180, 180);
    side.lineTo(kRight, kTop);
    side.closeSubpath();
    QLinearGradient round(kLeft, 0, kRight, 0);
    round.setColorAt(0, kFrontFace.darker(115));
    round.setColorAt(0.3, kTopFace);
    round.setColorAt(1, kSideFace.darker(108));
    p->setPen(Qt::NoPen);
    p->setBrush(round);
    p->drawPath(side);
    p->setBrush(faceBrush(kTopFace, topEllipse.topLeft(), topEllipse.bottomRight()));
    p->drawEllipse(topEllipse);

    p->setBrush(Qt::NoBrush);
    p->setPen(hiddenEdgePen());
    p->drawArc(bottomEllipse, 0, 180 * 16);

    p->setPen(edgePen());
    p->drawEllipse(topEllipse);
    p->drawArc(bottomEllipse, 180 * 16, 180 * 16);
    p->drawLine(QPointF(kLeft, kTop), QPointF(kLeft, kBottom));
    p->drawLine(QPointF(kRight, kTop), QPointF(kRight, kBottom));
}

} // namespace artwork
