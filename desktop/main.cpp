// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handlers.h"
#include "look.h"
#include "platform.h"
#include "runtime.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[])
{
    // Answered before the toolkit opens a display, so that it works without one (over ssh, in a
    // package's checks).
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("filonas %s\n", FILONAS_VERSION);
        return 0;
    }
    filonas::platform::Arguments arguments(argc, argv);
    QApplication app(arguments.count(), arguments.values());
    QApplication::setApplicationName(QStringLiteral("filonas"));
    QApplication::setApplicationVersion(QStringLiteral(FILONAS_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.filonas.Filonas"));
    filonas::platform::translateToolkit(app);
    filonas::look::applyToApplication(app);

    filonas::Runtime runtime(filonas::onClick, filonas::onClose);
    runtime.start();
    return app.exec();
}
