// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime.h"

#include "look.h"
#include "messages.h"
#include "platform.h"
#include "screen_builder.h"
#include "widgets.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace filonas {

namespace {

int index(ScreenId id) { return static_cast<int>(id); }

QString qtext(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// The box a modal question hangs over: the open screen, if any.
QWidget* openScreen(const std::array<QPointer<ScreenWindow>, kScreenCount>& screens)
{
    for (const auto& screen : screens)
        if (screen && screen->isVisible())
            return screen;
    return nullptr;
}

// A loaded screen's control by its design name, or null.
template <typename Widget> Widget* control(QWidget* screen, std::string_view name)
{
    return screen ? screen->findChild<Widget*>(
               QLatin1StringView(name.data(), qsizetype(name.size())), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

Runtime::Runtime(ClickHandler onClick, CloseHandler onClose)
    : onClick_(std::move(onClick))
    , onClose_(std::move(onClose))
{
}

Runtime::~Runtime()
{
    for (auto& screen : screens_)
        delete screen.data();
}

void Runtime::start() { show(ScreenId::Form1); }

void Runtime::show(ScreenId id)
{
    auto& screen = screens_[index(id)];
    if (!screen) {
        screen = buildScreen(design(id),
            {
                // A click still queued for an unloaded instance must not act on its successor.
                .click =
                    [this, id](QWidget* window, const ControlDesign& row, bool byPointer) {
                        if (window != screens_[index(id)])
                            return;
                        clickedByPointer_ = byPointer;
                        onClick_(*this, id, row);
                        clickedByPointer_ = false;
                    },
                .closing = [this, id] { onClose_(*this, id); },
            });
    }
    screen->show();
    screen->activateWindow();
}

void Runtime::unload(ScreenId id)
{
    ScreenWindow* screen = screens_[index(id)].data();
    if (!screen)
        return;
    screens_[index(id)] = nullptr;
    screen->hide();
    // The click that unloads its own screen is still on the stack: delete once it has returned.
    screen->deleteLater();
}

bool Runtime::isLoaded(ScreenId id) const { return !screens_[index(id)].isNull(); }

QWidget* Runtime::window(ScreenId id) const { return screens_[index(id)].data(); }

void Runtime::focus(ScreenId id, std::string_view name)
{
    if (auto* widget = control<QWidget>(window(id), name))
        widget->setFocus(Qt::OtherFocusReason);
}

QString Runtime::text(ScreenId id, std::string_view box) const
{
    const auto* edit = control<QLineEdit>(window(id), box);
    return edit ? edit->text() : QString();
}

void Runtime::setText(ScreenId id, std::string_view box, const QString& text)
{
    if (auto* edit = control<QLineEdit>(window(id), box))
        edit->setText(text);
}

void Runtime::describe(ScreenId id, std::string_view name, const QString& text)
{
    if (auto* widget = control<QWidget>(window(id), name))
        look::describe(*widget, text);
}

bool Runtime::askYesNo(const QString& message, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, message, QMessageBox::NoButton, openScreen(screens_));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(qtext(messages::kYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(qtext(messages::kNo), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    // The answered box goes as it is destroyed on return, not as it is hidden: what the answer
    // leads to, the program's end among them, need not wait for it.
    QObject::connect(
        &box, &QMessageBox::buttonClicked, &box, [&box] { platform::leaveScreenWhenDestroyed(box); });
    box.exec();
    return box.clickedButton() == yes;
}

void Runtime::warn(const QString& message, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::NoButton, openScreen(screens_));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(qtext(messages::kAcknowledge), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void Runtime::unloadAll()
{
    for (int i = 0; i < kScreenCount; ++i)
        unload(static_cast<ScreenId>(i));
}

void Runtime::end()
{
    // Every window is off the screen once the loop has ended and the unloaded screens are
    // destroyed, before the rest of the toolkit's teardown, however long that takes.
    for (const auto& screen : screens_)
        if (screen)
            platform::leaveScreenWhenDestroyed(*screen);
    unloadAll();
    QCoreApplication::exit(0);
}

void Runtime::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

} // namespace filonas
