#include "commandline.h"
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
            controls->append(Control{a.value("id").toString(), {}});
            select = &controls->last();
        } else if (tag == QLatin1String("option") && select) {
            select->choices << a.value("arg-set").toString();
        } else if (tag == QLatin1String("boolean")) {
            controls->append(Control{
                a.value("id").toString(),
                {QString(), a.value("arg-set").toString(), a.value("arg-unset").toString()}});
        } else if (tag == QLatin1String("number")) {
            const QString arg = a.value("arg").toString();
            Control control{a.value("id").toString(), {QString()}};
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

} // namespace

// The description the settings program reads: well-formed, and every command
// line it can produce is one the program takes without a single problem.
class TestXScreenSaverXml : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandLineIsAccepted();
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

    QStringList ids;
    for (const Control &control : qAsConst(controls))
        ids << control.id;
    QCOMPARE(ids, QStringList({"mode", "count", "contouring", "color"}));
    // Every composition mode, once, under its number.
    QStringList modes = controls.first().choices;
    QCOMPARE(modes.takeFirst(), QString());
    QCOMPARE(modes.size(), XScreenSaverOptions::lastMode);
    for (int mode = 1; mode <= XScreenSaverOptions::lastMode; ++mode)
        QCOMPARE(modes.at(mode - 1), QStringLiteral("--mode %1").arg(mode));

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

QTEST_APPLESS_MAIN(TestXScreenSaverXml)
#include "tst_xscreensaverxml.moc"
