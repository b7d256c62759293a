#include "commandline.h"

RunMode selectMode(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return RunMode::Settings;
    const QString &first = arguments.at(1);
    if (first.size() < 2)
        return RunMode::Settings;
    const QChar letter = first.at(1).toLower();
    if (letter == QLatin1Char('p'))
        return RunMode::Preview;
    if (letter == QLatin1Char('s'))
        return RunMode::Saver;
    return RunMode::Settings;
}
