/*
 * Starts the Qt application with its look and runs its screens until the event loop ends.
 */
#include "handlers.h"
#include "look.h"
#include "runtime.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("filonas"));
    QApplication::setApplicationVersion(QStringLiteral(FILONAS_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.filonas.Filonas"));
    filonas::look::applyToApplication(app);

    // Declared after app, so destroyed before it.
    filonas::Runtime runtime(filonas::onClick);
    runtime.start();
    return app.exec();
}
