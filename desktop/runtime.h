// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The services the screens' click handlers rely on: showing and unloading screens,
// the boxes' texts, the modal question and warning, ending, and opening a link.
#pragma once

#include "design.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>

class QWidget;

namespace filonas {

class ScreenWindow;

class Runtime {
public:
    // What a click on a screen's button does, and what closing a screen's window from its frame
    // does: the screens' own handlers, handed in by main. The window stays open unless the close
    // handler unloads it or ends the program.
    using ClickHandler = std::function<void(Runtime&, ScreenId, const ControlDesign&)>;
    using CloseHandler = std::function<void(Runtime&, ScreenId)>;

    Runtime(ClickHandler onClick, CloseHandler onClose);
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Shows the start-up screen, the main menu.
    void start();

    // Builds the screen from its design if it is not loaded, and shows it without blocking.
    void show(ScreenId id);
    // Closes the screen and releases its window and controls; the next show builds it afresh.
    // Safe from the screen's own click handler: the widgets go once the click has returned.
    void unload(ScreenId id);
    bool isLoaded(ScreenId id) const;
    // The screen's window while it is loaded, else null.
    QWidget* window(ScreenId id) const;

    // While a click is being handled: whether it came from the pointer, rather than from a key or
    // a screen reader.
    bool clickedByPointer() const { return clickedByPointer_; }
    // Gives the control the keyboard focus, as Tab would but without selecting a box's text.
    void focus(ScreenId id, std::string_view name);

    QString text(ScreenId id, std::string_view box) const;
    void setText(ScreenId id, std::string_view box, const QString& text);
    // Shows the text as the control's tooltip and gives it to screen readers as its description.
    void describe(ScreenId id, std::string_view name, const QString& text);

    // Modal for the whole program; Yes is the default answer.
    virtual bool askYesNo(const QString& message, const QString& title);
    // Modal for the whole program, with one button to acknowledge.
    virtual void warn(const QString& message, const QString& title);
    // Closes every screen and leaves the event loop with status 0; no further click runs.
    virtual void end();
    // Hands the link to the desktop; whatever becomes of it is not our concern.
    virtual void openUrl(const QUrl& url);

protected:
    void unloadAll();

private:
    ClickHandler onClick_;
    CloseHandler onClose_;
    bool clickedByPointer_ = false;
    std::array<QPointer<ScreenWindow>, kScreenCount> screens_;
};

} // namespace filonas
