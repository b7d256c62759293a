#include "commandline.h"
#include "qtmain.h"
#include "qtpreview.h"
#include "qtsettings.h"

#include <QApplication>
#include <QScreen>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QList<QSharedPointer<QtMain>> savers;
    std::unique_ptr<QWidget> window;

    switch (selectMode(arguments)) {
    case RunMode::Saver:
        savers = QtMain::coverScreens(QGuiApplication::screens());
        break;
    case RunMode::Preview:
        // Without a handle there is no host to draw into.
        if (arguments.size() < 3)
            return EXIT_FAILURE;
        window = std::make_unique<QtPreview>(arguments.at(2), nullptr);
        window->show();
        break;
    case RunMode::Settings:
        window = std::make_unique<QtSettings>(nullptr);
        window->show();
        break;
    }

    const int status = app.exec();
    // Deleting the settings dialog writes the settings file: only after the loop.
    window.reset();
    savers.clear();
    return status;
}
