// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible.h"

#include "widgets.h"

#include <QAccessibleWidget>
#include <QGlyphRun>
#include <QLineEdit>
#include <QTextLayout>

namespace filonas {

namespace {

// A plain top-level widget is announced as a mere filler: a screen is a window, or a dialog.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(ScreenWindow* screen)
        : QAccessibleWidget(screen, QAccessible::Window)
    {
    }

    QAccessible::Role role() const override { return static_cast<ScreenWindow*>(widget())->accessibleRole(); }
};

// A box told as the toolkit tells a line edit, but for its text's attributes: the toolkit gives an
// empty run at every offset, from which a screen reader builds a line one character short and
// says "30" for 308. The text has one style throughout, so it is one run.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(int startOffset, int endOffset) const override
    {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const bool any = selectionIndex == 0 && box()->hasSelectedText();
        *startOffset = any ? box()->selectionStart() : 0;
        *endOffset = any ? box()->selectionEnd() : 0;
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        const Drawn drawn(*box());
        QRectF glyphs;
        for (const QGlyphRun& run : drawn.layout.glyphRuns(offset, 1))
            glyphs |= run.boundingRect();
        const QRectF local(drawn.left + glyphs.left(), drawn.top, glyphs.width(), drawn.height);
        return QRect(box()->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        if (!box()->rect().contains(local) || characterCount() == 0)
            return -1;
        const Drawn drawn(*box());
        return drawn.layout.lineAt(0).xToCursor(local.x() - drawn.left, QTextLine::CursorOnCharacter);
    }

    // As if typed: the box's own editing, which keeps its undo history and signals an edit.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
        box()->insert(text);
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }

    // The text laid out as the box lays it out, and where the box last drew it. The caret is the
    // one place the box tells, and from it the rest follows, however the text is aligned or
    // scrolled.
    struct Drawn {
        explicit Drawn(const QLineEdit& box)
            : layout(box.text(), box.font())
        {
            QTextOption option;
            option.setTextDirection(box.layoutDirection());
            option.setFlags(QTextOption::IncludeTrailingSpaces);
            layout.setTextOption(option);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QRectF caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
            left = caret.center().x() - layout.lineAt(0).cursorToX(box.cursorPosition());
            top = caret.top();
            height = caret.height();
        }

        QTextLayout layout;
        qreal left = 0, top = 0, height = 0;
    };
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(ScreenWindow::staticMetaObject.className()))
        if (auto* screen = qobject_cast<ScreenWindow*>(object))
            return new ScreenAccessible(screen);
    // A box is a screen's child from the moment it is made, before anyone can ask for it.
    if (className == QLatin1StringView(QLineEdit::staticMetaObject.className())
        && qobject_cast<ScreenWindow*>(object->parent()))
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return new BoxAccessible(box);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(interfaceFor), true);
    Q_UNUSED(installed);
}

} // namespace filonas
