// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handlers.h"
#include "look.h"
#include "platform.h"
#include "runtime.h"

#include <QApplication>

int main(int argc, char* argv[])
{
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
