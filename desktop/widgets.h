// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The few widget kinds whose look the toolkit does not give as designed.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace filonas {

// A screen's top-level window: its background picture at natural size from the top-left.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    // onClose runs when the window is asked to close from its frame, which leaves the window
    // open: closing it is the program's to decide.
    ScreenWindow(QPixmap background, std::function<void()> onClose);

    // What screen readers are told the window is: a window, or a dialog that they read out as
    // it opens.
    QAccessible::Role accessibleRole() const { return accessibleRole_; }
    void setAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap background_;
    std::function<void()> onClose_;
    QAccessible::Role accessibleRole_ = QAccessible::Window;
};

// A graphical push button: its texture fills the face behind the caption.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QString& caption, QPixmap texture, QWidget* parent);
    // The font the caption is drawn in: the button's own, smaller where the caption would not
    // fit inside the bevel at that size.
    QFont captionFont() const;
    // While clicked() is being signalled: whether the click came from the pointer, rather than
    // from a key or a screen reader.
    bool clickedByPointer() const { return clickedByPointer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap texture_;
    bool clickedByPointer_ = false;
};

// A transparent label with a single-line border and centred text.
class FramedLabel : public QLabel {
    Q_OBJECT
public:
    FramedLabel(const QString& text, QWidget* parent);
    // The font the text is drawn in: the label's own, smaller where the text would not fit
    // inside the border at that size.
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace filonas
