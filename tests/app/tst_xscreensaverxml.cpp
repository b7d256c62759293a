// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "commandline.h"
#include "compositionmodes.h"
#include "modevisibility.h"
#include "settings.h"
#include "xscreensaveroptions.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// What one control of the settings program can add to the command line.
struct Control
{
    QString id;
    QStringList choices; // each a piece of command line, "" for none
    QStringList labels;  // what the settings program shows for each
};

// Reads orbelune.xml as xscreensaver-settings does: the fixed arguments, then
// per control every piece it can write.
bool readDescription(const QString &path, QString *name, QString *fixed, QList<Control> *controls,
                     QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    Control *select = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("select"))
            select = nullptr;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringRef tag = xml.name();
        if (tag == QLatin1String("screensaver")) {
            *name = a.value("name").toString();
        } else if (tag == QLatin1String("command")) {
            *fixed += QLatin1Char(' ') + a.value("arg").toString();
        } else if (tag == QLatin1String("select")) {
            controls->append(Control{a.value("id").toString(), {}, {}});
            select = &controls->last();
        } else if (tag == QLatin1String("option") && select) {
            select->choices << a.value("arg-set").toString();
            select->labels << a.value("_label").toString();
        } else if (tag == QLatin1String("boolean")) {
            controls->append(
                Control{a.value("id").toString(),
                        {QString(), a.value("arg-set").toString(), a.value("arg-unset").toString()},
                        {}});
        } else if (tag == QLatin1String("number")) {
            const QString arg = a.value("arg").toString();
            Control control{a.value("id").toString(), {QString()}, {}};
            for (const char *bound : {"low", "high", "default"})
                control.choices << QString(arg).replace(QLatin1Char('%'),
                                                        a.value(bound).toString());
            controls->append(control);
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

// The setting whose options a control writes; -1 for none.
Settings::Key settingOf(const QString &control)
{
    for (int i = 0; i < Settings::count; ++i)
        if (control == QLatin1String(Settings::table[i].control))
            return Settings::Key(i);
    return Settings::Key(-1);
}

} // namespace

// The description the settings program reads: well-formed, and every command
// line it can produce is one the program takes without a single problem.
class TestXScreenSaverXml : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandLineIsAccepted();
    void everyChoiceSaysWhatRuns();
    void everyOptionHasItsControl();
};

void TestXScreenSaverXml::everyCommandLineIsAccepted()
{
    QString name, fixed, error;
    QList<Control> controls;
    QVERIFY2(readDescription(QStringLiteral(ORBELUNE_XML), &name, &fixed, &controls, &error),
             qPrintable(error));
    // The daemon finds the description by the command's name.
    QCOMPARE(name, QStringLiteral("orbelune"));
    QCOMPARE(fixed.trimmed(), QStringLiteral("--root"));

    // One control for each setting, as settings.def names it, and no other.
    QStringList ids, tableIds;
    for (const Control &control : qAsConst(controls))
        ids << control.id;
    for (const Settings::Row &row : Settings::table)
        tableIds << QLatin1String(row.control);
    ids.sort();
    tableIds.sort();
    QCOMPARE(ids, tableIds);

    // Every combination: each piece of every control with each of the others.
    QList<QStringList> lines{QStringList{QStringLiteral("orbelune"), fixed.trimmed()}};
    for (const Control &control : qAsConst(controls)) {
        QList<QStringList> next;
        for (const QStringList &line : qAsConst(lines))
            for (const QString &choice : control.choices)
                next << (line + choice.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        lines = next;
    }
    QVERIFY(lines.size() > 1000);
    static const QRegularExpression shellSafe(QStringLiteral("^[A-Za-z0-9_.=-]+$"));
    for (const QStringList &line : qAsConst(lines)) {
        const QString text = line.join(QLatin1Char(' '));
        // /bin/sh splits it as written: no quoting, no comments, no expansion.
        for (const QString &word : line)
            QVERIFY2(shellSafe.match(word).hasMatch(), qPrintable(text));
        QCOMPARE(int(selectMode(line)), int(RunMode::XScreenSaver));
        const XScreenSaverOptions options(line);
        QVERIFY2(options.problems.isEmpty(), qPrintable(text + ": " + options.problems.join(' ')));
    }
}

// What the settings program shows is what runs: the first choice of each list
// leaves the settings file in force and says so; every other choice writes
// the option its label names, so it wins over the file.
void TestXScreenSaverXml::everyChoiceSaysWhatRuns()
{
    QString name, fixed, error;
    QList<Control> controls;
    QVERIFY2(readDescription(QStringLiteral(ORBELUNE_XML), &name, &fixed, &controls, &error),
             qPrintable(error));
    for (const Control &control : qAsConst(controls)) {
        QVERIFY2(control.choices.size() == control.labels.size() && control.choices.size() > 2,
                 qPrintable(control.id));
        const Settings::Key key = settingOf(control.id);
        QCOMPARE(control.choices.first(), QString());
        QVERIFY2(control.labels.first().endsWith(QLatin1String("as in the settings file")),
                 qPrintable(control.labels.first()));
        for (int i = 1; i < control.choices.size(); ++i) {
            const QString &label = control.labels.at(i);
            const XScreenSaverOptions options(QStringList{"orbelune", "--root"} +
                                              control.choices.at(i).split(QLatin1Char(' ')));
            QVERIFY2(options.problems.isEmpty(), qPrintable(control.choices.at(i)));
            if (key == Settings::Mode) {
                // Every mode once, in order; those that show nothing say so.
                const int mode = i - 1;
                QCOMPARE(options.mode, std::optional<int>(mode));
                QVERIFY2(label.startsWith(QStringLiteral("Mode %1: ").arg(mode)),
                         qPrintable(label));
                // The list of modes says what each shows, as the probe finds.
                using CompositionModes::Shows;
                const Shows shows = CompositionModes::table[mode].shows;
                const bool withRims = ModeVisibility::showsOnSomeBackground(mode, true);
                const bool withoutRims = ModeVisibility::showsOnSomeBackground(mode, false);
                QVERIFY2(withRims == (shows == Shows::Always) &&
                             withoutRims == (shows != Shows::Never),
                         qPrintable(QStringLiteral("compositionmodes.def: mode %1 shows %2 with "
                                                   "rims, %3 without")
                                        .arg(mode)
                                        .arg(withRims ? "bubbles" : "nothing")
                                        .arg(withoutRims ? "bubbles" : "nothing")));
                const QString mark = shows == Shows::Never         ? " (nothing to see)"
                                     : shows == Shows::WithoutRims ? " (nothing to see with rims)"
                                                                   : "";
                QVERIFY2(mark.isEmpty() ? !label.contains('(') : label.endsWith(mark),
                         qPrintable(label));
            } else if (key == Settings::Count) {
                QVERIFY(options.count);
                QCOMPARE(label, QStringLiteral("Bubbles: %1").arg(*options.count));
            } else if (key == Settings::Contour) {
                QVERIFY(options.contour);
                QCOMPARE(label.contains(QLatin1String("white")), *options.contour);
                QCOMPARE(label.endsWith(QLatin1String("none")), !*options.contour);
            } else {
                QCOMPARE(key, Settings::Color);
                // The label names the colour drawn: "midnight blue" is
                // midnightblue, and a number in brackets is its exact value.
                QVERIFY(options.color);
                QString named = label.section(QLatin1String(": "), 1);
                const QString exact = named.section('(', 1).remove(')');
                named = named.section(" (", 0, 0).remove(' ');
                QCOMPARE(QColor(named), *options.color);
                if (!exact.isEmpty())
                    QCOMPARE(options.color->name(), exact);
            }
        }
    }
    // Each mode, and rims on and off, can be chosen.
    QCOMPARE(controls.at(0).choices.size(), CompositionModes::count + 1);
    QCOMPARE(controls.at(2).choices.size(), 3);
}

// Each control writes the options the table gives it, and each of those
// options can be chosen: a new option cannot be left out of the settings
// program, nor the daemon's own ones (--root, --window-id) put in a control.
void TestXScreenSaverXml::everyOptionHasItsControl()
{
    QString name, fixed, error;
    QList<Control> controls;
    QVERIFY2(readDescription(QStringLiteral(ORBELUNE_XML), &name, &fixed, &controls, &error),
             qPrintable(error));
    QStringList written;
    for (const Control &control : qAsConst(controls)) {
        for (const QString &choice : control.choices) {
            for (const QString &word : choice.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (!word.startsWith(QLatin1String("--")))
                    continue;
                const QString option = word.mid(2);
                const auto &table = XScreenSaverOptions::table();
                const auto row = std::find_if(table.begin(), table.end(),
                                              [&](const auto &o) { return option == o.name; });
                QVERIFY2(row != table.end(), qPrintable(word));
                QVERIFY2(row->setting >= 0 &&
                             control.id == QLatin1String(Settings::table[row->setting].control),
                         qPrintable(control.id + ": " + word));
                written << option;
            }
        }
    }
    for (const XScreenSaverOptions::Option &option : XScreenSaverOptions::table())
        if (option.setting >= 0)
            QVERIFY2(written.contains(option.name), qPrintable(option.name));
}

QTEST_MAIN(TestXScreenSaverXml)
#include "tst_xscreensaverxml.moc"
