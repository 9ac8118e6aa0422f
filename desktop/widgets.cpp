// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <map>

namespace filonas {

namespace {

// Whether an opaque picture, drawn from the top-left corner or centred, hides every pixel of
// an area of this size, so that filling the area first would be wasted.
bool hides(const QPixmap& picture, const QSize& area)
{
    const QSizeF size = picture.deviceIndependentSize();
    return !picture.isNull() && !picture.hasAlphaChannel() && size.width() >= area.width()
        && size.height() >= area.height();
}

// A caption shaped once and kept until the application goes: shaping is most of the cost of
// painting a button or a label, and the captions are few and never change.
class ShapedCaption {
public:
    ShapedCaption(const QString& text, const QFont& font, Qt::LayoutDirection direction)
        : layout_(text, font)
    {
        QTextOption option;
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout_.setTextOption(option);
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        QTextLine line = layout_.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout_.endLayout();
        const QFontMetrics metrics(font);
        ink = metrics.tightBoundingRect(text);
        advance = metrics.horizontalAdvance(text);
    }

    // Where and as QPainter::drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text) draws it.
    void drawCentred(QPainter& painter, const QRect& area) const
    {
        const QTextLine line = layout_.lineAt(0);
        const qreal height = line.ascent() + line.descent();
        const qreal top = area.top() + (area.height() - height) / 2;
        const QRectF bounds(
            area.left() + (area.width() - line.naturalTextWidth()) / 2, top, line.naturalTextWidth(), height);
        const bool clip = !QRectF(area).contains(bounds);
        if (clip) {
            painter.save();
            painter.setClipRect(area, Qt::IntersectClip);
        }
        line.draw(&painter, QPointF(area.left() + (area.width() - line.horizontalAdvance()) / 2, top));
        if (clip)
            painter.restore();
    }

    // As QPainter::drawText(baselineStart, text) draws it.
    void drawAt(QPainter& painter, const QPoint& baselineStart) const
    {
        const QTextLine line = layout_.lineAt(0);
        line.draw(&painter, QPointF(baselineStart.x(), baselineStart.y() - line.ascent()));
    }

    QRect ink; // from the start of the baseline
    int advance = 0;

private:
    QTextLayout layout_;
};

// A caption wider or taller than its designed box, such as a long contact address or author's
// name set at build time, is set smaller, only as far as it must be, rather than cut off.
// Worked out when first drawn, as the shaping is, not while the window is being built.
QFont fittingFont(const QFont& designed, const QString& caption, const QSize& room)
{
    static QHash<QString, QFont> fitted;
    if (fitted.isEmpty())
        qAddPostRoutine([] { fitted.clear(); });
    const QString key = designed.key() + u'|' + QString::number(room.width()) + u'x'
        + QString::number(room.height()) + u'|' + caption;
    if (const auto found = fitted.constFind(key); found != fitted.constEnd())
        return *found;
    constexpr qreal kSmallest = 6.0;
    constexpr qreal kStep = 0.25;
    QFont font = designed;
    for (qreal size = designed.pointSizeF(); size > kSmallest; size -= kStep) {
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font);
        const QRectF ink = metrics.tightBoundingRect(caption);
        if (std::max(metrics.horizontalAdvance(caption), ink.width()) <= room.width()
            && ink.height() <= room.height())
            return *fitted.insert(key, font);
    }
    font.setPointSizeF(kSmallest);
    return *fitted.insert(key, font);
}

const ShapedCaption& shaped(const QString& text, const QPainter& painter)
{
    static std::map<QString, ShapedCaption> captions;
    if (captions.empty())
        qAddPostRoutine([] { captions.clear(); });
    const QFont& font = painter.font();
    const QString key = font.key() + u'|' + QString::number(painter.device()->logicalDpiY()) + u'|'
        + QString::number(int(painter.layoutDirection())) + u'|' + text;
    return captions.try_emplace(key, text, font, painter.layoutDirection()).first->second;
}

} // namespace

ScreenWindow::ScreenWindow(QPixmap background, std::function<void()> onClose)
    : background_(std::move(background))
    , onClose_(std::move(onClose))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScreenWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!hides(background_, size()))
        painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, background_);
}

// Only a close from outside, by the frame or the window system, is the user's wish to be asked
// about; the program's own close() simply closes.
void ScreenWindow::closeEvent(QCloseEvent* event)
{
    if (!event->spontaneous() || !onClose_) {
        event->accept();
        return;
    }
    event->ignore();
    onClose_();
}

PictureButton::PictureButton(const QString& caption, QPixmap texture, QWidget* parent)
    : QPushButton(caption, parent)
    , texture_(std::move(texture))
{
    setAutoDefault(false);
    setDefault(false);
}

// Return and Enter press the focused button, as they do on Windows, where a screen reader's user
// presses them; the toolkit leaves them to default buttons, and no button here is one.
void PictureButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        click();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    clickedByPointer_ = true;
    QPushButton::mouseReleaseEvent(event);
    clickedByPointer_ = false;
}

// Inside the bevel, less the pixel that a pressed caption moves by.
QFont PictureButton::captionFont() const { return fittingFont(font(), text(), size() - QSize(7, 5)); }

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect face = rect();
    const bool down = isDown() || isChecked();

    if (!hides(texture_, face.size()))
        painter.fillRect(face, palette().button());
    if (!texture_.isNull()) {
        const QSizeF textureSize = texture_.deviceIndependentSize();
        const QPointF topLeft(
            (face.width() - textureSize.width()) / 2, (face.height() - textureSize.height()) / 2);
        painter.drawPixmap(topLeft, texture_);
    }

    // The classic raised bevel, pressed in while the button is held down. Its one-pixel edges
    // are filled rectangles: drawn as lines they cost more than the rest of the button.
    const QColor light(Qt::white), shadow(0x80, 0x80, 0x80), dark(Qt::black);
    const QRect outer = face.adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    auto bevel = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
        painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    };
    if (down) {
        // Outlines of the outer and inner rectangles, one pixel wider and taller as drawRect makes them.
        bevel(outer.adjusted(0, 0, 1, 1), dark, dark);
        bevel(inner.adjusted(0, 0, 1, 1), shadow, shadow);
    } else {
        bevel(outer, light, dark);
        bevel(inner, palette().midlight().color(), shadow);
    }

    QRect textArea = face.adjusted(3, 2, -3, -2);
    if (down)
        textArea.translate(1, 1);
    painter.setPen(palette().buttonText().color());
    painter.setFont(captionFont());
    shaped(text(), painter).drawCentred(painter, textArea);

    if (hasFocus()) {
        painter.setPen(QPen(dark, 1, Qt::DotLine));
        painter.drawRect(face.adjusted(4, 4, -5, -5));
    }
}

FramedLabel::FramedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(1, 1, 1, 1);
}

QFont FramedLabel::captionFont() const { return fittingFont(font(), text(), size() - QSize(2, 2)); }

// The text is centred on its ink, not its line box: the Arabic display faces that stand in
// for the designed ones have line boxes taller than the labels, and would be cut off.
void FramedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(captionFont());
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const QString caption = text();
    const ShapedCaption& shapedCaption = shaped(caption, painter);
    const int left = inside.left() + (inside.width() - shapedCaption.advance) / 2;
    const int baseline
        = inside.top() + (inside.height() - shapedCaption.ink.height()) / 2 - shapedCaption.ink.top();
    painter.setClipRect(inside);
    painter.setPen(palette().color(QPalette::WindowText));
    shapedCaption.drawAt(painter, QPoint(left, baseline));

    painter.setClipping(false);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace filonas
