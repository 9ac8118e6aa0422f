// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What differs between the desktops the program runs on, settled before and just after the
// toolkit starts.
#pragma once

#include <vector>

class QApplication;
class QWidget;

namespace filonas::platform {

// The arguments the toolkit starts with: the program's own choices first, then those it was
// started with, which may still override them.
class Arguments {
public:
    Arguments(int argc, char** argv);
    int& count() { return count_; }
    char** values() { return values_.data(); }

private:
    std::vector<char*> values_;
    int count_;
};

// The toolkit's own texts, such as a box's context menu, in Arabic like the rest of the program.
void translateToolkit(QApplication& app);

// For a top-level window hidden only to be destroyed soon after: on Windows it leaves the screen
// when it is destroyed rather than when it is hidden, and stays drawn until then. Wine, on an X
// server with no window manager, waits two seconds for each window it hides, for an answer from
// a window manager, but takes a destroyed window away at once. Elsewhere nothing changes.
void leaveScreenWhenDestroyed(QWidget& window);

} // namespace filonas::platform
