// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_builder.h"

#include "accessible.h"
#include "look.h"
#include "widgets.h"

#include <QLineEdit>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>

namespace filonas {

namespace {

// Turns the rows of a design into live widgets. The build functions each make and fill one kind of
// control, while buildScreen gives every control its name, font and place, so a new kind needs no
// code for those. It works in passes: all the widgets are made first, then labels are paired with
// boxes and the tab order is chained, since both link widgets that may be listed in any order.
// Button connections keep a reference to their design row, so the design must outlive the window.
QString qtext(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
QString qname(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

QRect pixelRect(const ControlDesign& row)
{
    return {twipsToPixels(row.x), twipsToPixels(row.y), twipsToPixels(row.width), twipsToPixels(row.height)};
}

QWidget* buildLabel(const ControlDesign& row, QWidget* parent)
{
    auto* label = new FramedLabel(qtext(row.text), parent);
    // Only the text colour changes in the copied palette; FramedLabel paints its text with
    // WindowText, so another role would have no effect.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, look::textColour(row.colour));
    label->setPalette(palette);
    return label;
}

QWidget* buildTextBox(const ControlDesign& row, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignCenter);
    // Boxes set no length limit; the toolkit's default would cut a long paste at 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    if (!row.toolTip.empty())
        box->setToolTip(qtext(row.toolTip));
    return box;
}

// A measurement's formula in the words of the labels that name its screen's boxes.
QString formulaText(const ScreenDesign& screen, const ControlDesign& button)
{
    // Filled by a box's position in kInputBoxes, not by the order of the labels, so the words line
    // up with the formula's inputs. A box that no label names keeps an empty text.
    std::array<std::u16string_view, kInputBoxes.size()> names{};
    for (const ControlDesign& row : screen.controls) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (row.kind == ControlKind::Label && row.names == kInputBoxes[i])
                names[i] = row.text;
    }
    const measure::Formula formula = button.action.formula;
    // Only as many names as the formula takes are passed on: with two inputs, the first two,
    // whatever the third holds.
    return qtext(measure::formulaText(
        formula, button.text, std::span(names.data(), std::size_t(measure::inputCount(formula)))));
}

QWidget* buildButton(
    const ScreenDesign& screen, const ControlDesign& row, QWidget* parent, const ScreenHooks& hooks)
{
    // A button's own picture wins over the texture its screen's buttons share.
    const std::string_view texture = row.picture.empty() ? screen.buttonTexture : row.picture;
    auto* button = new PictureButton(qtext(row.text), look::picture(texture), parent);
    button->setAccessibleName(qtext(row.text));
    // A measuring button is described by its formula, and any description in its row is then
    // ignored.
    if (row.action.kind == ActionKind::Measure)
        look::describe(*button, formulaText(screen, row));
    else if (!row.description.empty())
        button->setAccessibleDescription(qtext(row.description));
    // The button's window tells the receiver which instance was clicked, so that Runtime can drop
    // a click from an unloaded one. The pointer flag must be read here, during the signal: the
    // button clears it as soon as the mouse release has been handled.
    QObject::connect(button, &QPushButton::clicked, button,
        [click = hooks.click, &row, button] { click(button->window(), row, button->clickedByPointer()); });
    return button;
}

QWidget* buildImage(const ControlDesign& row, QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The picture is not scaled: one larger than the frame loses its right and bottom edges.
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(look::picture(row.picture));
    image->setFocusPolicy(Qt::NoFocus);
    image->setAccessibleDescription(qtext(row.description));
    return image;
}

} // namespace

ScreenWindow* buildScreen(const ScreenDesign& screen, ScreenHooks hooks)
{
    installAccessibleInterfaces();
    // The window has no parent, so the caller must delete it; the controls are its children and go
    // with it.
    auto* window = new ScreenWindow(look::picture(screen.background), hooks.closing);
    window->setObjectName(qname(screen.name));
    window->setWindowTitle(qtext(screen.title));
    window->setWindowIcon(look::windowIcon(screen.icon));
    window->setCursor(look::pointer(screen.pointer));
    window->setAccessibleName(qtext(screen.title));
    if (screen.dialog) {
        // Read out as it opens: its labels, in the order the design lists them.
        QStringList texts;
        for (const ControlDesign& row : screen.controls)
            if (row.kind == ControlKind::Label)
                texts << qtext(row.text);
        window->setAccessibleRole(QAccessible::Dialog);
        window->setAccessibleDescription(texts.join(u'\n'));
    }

    // The client area is fixed at its designed size, placed where the design puts it.
    const QSize client(twipsToPixels(screen.clientWidth), twipsToPixels(screen.clientHeight));
    window->setFixedSize(client);
    window->move(twipsToPixels(screen.placeX), twipsToPixels(screen.placeY));

    QVarLengthArray<std::pair<int, QWidget*>, 16> focusOrder;
    for (const ControlDesign& row : screen.controls) {
        // Each kind needs a case below, as the widget is used straight after the switch.
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::Label:
            widget = buildLabel(row, window);
            break;
        case ControlKind::TextBox:
            widget = buildTextBox(row, window);
            break;
        case ControlKind::Button:
            widget = buildButton(screen, row, window, hooks);
            break;
        case ControlKind::Image:
            widget = buildImage(row, window);
            break;
        }
        // Runtime and the label pass below find controls by this name, so it must be unique within
        // the screen.
        widget->setObjectName(qname(row.name));
        widget->setFont(look::font(row.font));
        // The designed places already read right to left: never mirror them.
        widget->setGeometry(pixelRect(row));
        // A focus of 0 leaves the control out of the order chained below.
        if (row.focus > 0)
            focusOrder.append({row.focus, widget});
    }

    // Boxes are known to a screen reader by the label that names them.
    for (const ControlDesign& row : screen.controls) {
        if (row.kind != ControlKind::Label || row.names.empty())
            continue;
        auto* label = window->findChild<QLabel*>(qname(row.name), Qt::FindDirectChildrenOnly);
        // The name must belong to a control of this same screen, as the result is used directly.
        auto* box = window->findChild<QWidget*>(qname(row.names), Qt::FindDirectChildrenOnly);
        label->setBuddy(box);
        box->setAccessibleName(qtext(row.text));
    }

    // Rows with focus 3, 1, 2 become 1, 2, 3, then are linked in pairs, 1 to 2 and 2 to 3. Equal
    // numbers would have no settled order.
    std::sort(
        focusOrder.begin(), focusOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    // The window is still hidden: it remembers this control and gives it the focus once activated.
    if (!focusOrder.isEmpty())
        focusOrder.front().second->setFocus(Qt::OtherFocusReason);
    return window;
}

} // namespace filonas
