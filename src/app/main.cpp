// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "atexitaction.h"
#include "commandline.h"
#include "idlewatcher.h"
#include "qtpreview.h"
#include "qtscreencover.h"
#include "qtsettings.h"
#include "signalquit.h"
#include "translations.h"
#include "windowsystem.h"
#include "xscreensaveroptions.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// What a mode leaves running until the event loop ends; torn down in the
// reverse order, the settings dialog (which writes the file) first.
struct Running
{
    std::unique_ptr<QtScreenCover> savers;
    std::unique_ptr<QObject> activation;
    std::unique_ptr<QWidget> window;
    AtExitAction lastWords;
};

bool startSaver(const QStringList &, Running *run)
{
    // Watching first: showing the windows is what hands the activation over.
    run->activation = WindowSystem::instance().watchActivation();
    run->savers = std::make_unique<QtScreenCover>();
    return true;
}

bool startPreview(const QStringList &arguments, Running *run)
{
    // Without a handle there is no host to draw into.
    QString handle;
    if (!previewHandle(arguments, &handle)) {
        std::fprintf(stderr, "%s: %s needs the host window's handle.\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(arguments.at(1)));
        return false;
    }
    run->window = std::make_unique<QtPreview>(handle, nullptr);
    run->window->show();
    return true;
}

bool startXScreenSaver(const QStringList &arguments, Running *run)
{
    run->window = QtPreview::forXScreenSaver(arguments);
    run->window->show();
    return true;
}

bool startSettings(const QStringList &, Running *run)
{
    auto *settings = new QtSettings(nullptr);
    run->window.reset(settings);
    WindowSystem::instance().closeWhenDestroyedFromOutside(settings);
    // A lost X connection ends the process with exit(): save on the way.
    run->lastWords.arm([settings] { settings->saveSettingsNow(); });
    settings->show();
    return true;
}

bool start(RunMode mode, const QStringList &arguments, Running *run)
{
    switch (mode) {
    case RunMode::Saver:
        return startSaver(arguments, run);
    case RunMode::Preview:
        return startPreview(arguments, run);
    case RunMode::XScreenSaver:
        return startXScreenSaver(arguments, run);
    case RunMode::Settings:
        return startSettings(arguments, run);
    case RunMode::Help:
        break;
    }
    // Help was answered before there were windows.
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = commandLine(argc, argv);
    const RunMode mode = selectMode(arguments);
    // Help needs no display: it is answered before the application object.
    if (mode == RunMode::Help) {
        std::fputs(XScreenSaverOptions::helpText().toLocal8Bit().constData(), stdout);
        return EXIT_SUCCESS;
    }
    if (IdleWatcher::asked(arguments))
        return IdleWatcher::run(argc, argv, arguments);
    // Qt would abort without a window system; end with a reason instead.
    if (!WindowSystem::prepare(argc, argv, mode))
        return EXIT_FAILURE;
    QApplication app(argc, argv);
    WindowSystem &windowSystem = WindowSystem::instance();
    Translations::install();
    const SignalQuit signalQuit;
    int status = EXIT_FAILURE;
    {
        Running run;
        if (start(mode, arguments, &run)) {
            status = app.exec();
            run.lastWords.disarm();
        }
    }
    windowSystem.endBeforeTeardown(status);
    return status;
}
