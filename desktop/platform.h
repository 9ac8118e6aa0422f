// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What differs between the desktops the program runs on, settled before and just after the
// toolkit starts.
#pragma once

#include <vector>

class QApplication;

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

} // namespace filonas::platform
