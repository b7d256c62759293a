#include "activationwatch.h"
#include "atexitaction.h"
#include "commandline.h"
#include "qtpreview.h"
#include "qtscreencover.h"
#include "qtsettings.h"
#include "signalquit.h"
#include "translations.h"
#include "windowsystem.h"
#include "windowwatch.h"
#include "xscreensaveroptions.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

int printHelp()
{
    std::fputs(XScreenSaverOptions::helpText().toLocal8Bit().constData(), stdout);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char *argv[])
{
    // Help needs no display: it is answered before the application object.
    const RunMode requested = selectMode(argumentList(argc, argv));
    if (requested == RunMode::Help)
        return printHelp();
    // Qt would abort without a window system; end with a reason instead.
    if (!windowSystemReachable(argc, argv, requested))
        return EXIT_FAILURE;
    quietenWindowTreeRaces();
    QApplication app(argc, argv);
    Translations::install();
    const SignalQuit signalQuit;
    const QStringList arguments = QCoreApplication::arguments();
    std::unique_ptr<QtScreenCover> savers;
    std::unique_ptr<ActivationWatch> activation;
    std::unique_ptr<QWidget> window;
    AtExitAction lastWords;

    switch (selectMode(arguments)) {
    case RunMode::Saver:
        // Watching first: showing the windows is what hands the activation over.
        activation = std::make_unique<ActivationWatch>();
        savers = std::make_unique<QtScreenCover>();
        break;
    case RunMode::Preview: {
        // Without a handle there is no host to draw into.
        QString handle;
        if (!previewHandle(arguments, &handle)) {
            std::fprintf(stderr, "%s: %s needs the host window's handle.\n",
                         qPrintable(QCoreApplication::applicationName()),
                         qPrintable(arguments.at(1)));
            return EXIT_FAILURE;
        }
        window = std::make_unique<QtPreview>(handle, nullptr);
        window->show();
        break;
    }
    case RunMode::XScreenSaver:
        window = QtPreview::forXScreenSaver(arguments);
        window->show();
        break;
    case RunMode::Help:
        // Only where Qt's reading of the line differs from argv's.
        return printHelp();
    case RunMode::Settings: {
        auto *settings = new QtSettings(nullptr);
        window.reset(settings);
        closeWhenDestroyedFromOutside(settings);
        // A lost X connection ends the process with exit(): save on the way.
        lastWords.arm([settings] { settings->saveSettingsNow(); });
        settings->show();
        break;
    }
    }

    const int status = app.exec();
    lastWords.disarm();
    // Deleting the settings dialog writes the settings file: only after the loop.
    window.reset();
    activation.reset();
    savers.reset();
    return status;
}
