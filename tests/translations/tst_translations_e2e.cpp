// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"

#include <QtTest>

namespace {

// The same colour as Color=#123456 in the settings the test writes; the swatch is found by
// searching a screenshot for it, so the two must change together.
const QRgb background = qRgb(0x12, 0x34, 0x56);

// Polls until exactly one window bears the name. No match or two matches keep the wait going, and
// `window` is written only on a poll that found a single one.
bool findWindow(const XSession &x, const QString &name, XSession::Window *window)
{
    // Declared outside the lambdas so that the failure text can describe what the last poll found.
    QList<XSession::Window> found;
    return waitUntil(
        [&] {
            found = x.windowsNamed(name);
            if (found.size() == 1)
                *window = found.first();
            return found.size() == 1;
        },
        10000, [&] { return QStringLiteral("\"%1\": %2").arg(name, describe(found)); });
}

} // namespace

// Starts the program once per data row with that row's language variables and recognises the
// language by window titles alone: first the settings dialog's, then that of the colour picker
// opened by clicking the swatch.
class TestTranslationsE2E : public QObject
{
    Q_OBJECT

private slots:
    void dialogInTheUsersLanguage_data();
    void dialogInTheUsersLanguage();
};

void TestTranslationsE2E::dialogInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("lang");
    // Empty: LANGUAGE unset, so LANG alone decides.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("picker");

    QTest::newRow("en") << "en_US.UTF-8"
                        << ""
                        << "Settings"
                        << "Select Color";
    QTest::newRow("de") << "de_DE.UTF-8"
                        << ""
                        << "Einstellungen"
                        << "Farbauswahl";
    QTest::newRow("fr") << "fr_FR.UTF-8"
                        << ""
                        << "Paramètres"
                        << "Sélectionner une couleur";
    // The C locale names no language, so Spanish titles can come only from LANGUAGE.
    QTest::newRow("es") << "C.UTF-8"
                        << "es"
                        << "Configuración"
                        << "Selecciona color";
    QTest::newRow("it") << "it_IT.UTF-8"
                        << ""
                        << "Impostazioni"
                        << "Seleziona colore";
    QTest::newRow("pt_BR") << "pt_BR.UTF-8"
                           << ""
                           << "Configurações"
                           << "Selecionar cor";
    // LANG asks for English here; the Polish titles show that LANGUAGE outranks it and that its
    // first entry wins.
    QTest::newRow("pl") << "en_US.UTF-8"
                        << "pl:en"
                        << "Ustawienia"
                        << "Wybierz kolor";
    QTest::newRow("ja") << "ja_JP.UTF-8"
                        << ""
                        << "設定"
                        << "色を選択";
    QTest::newRow("zh_CN") << "zh_CN.UTF-8"
                           << "zh_CN"
                           << "设置"
                           << "选择颜色";
    // Expects the English titles: the Simplified Chinese ones of the row above must not stand in
    // for Traditional Chinese.
    QTest::newRow("zh_TW falls back") << "zh_TW.UTF-8"
                                      << ""
                                      << "Settings"
                                      << "Select Color";
}

void TestTranslationsE2E::dialogInTheUsersLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, settings);
    QFETCH(QString, picker);
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(app.writeIni("[General]\nContour=false\nCount=3\nMode=0\nColor=#123456\n"));
    QProcessEnvironment env = x.environment();
    // LC_ALL and LC_MESSAGES take precedence over LANG, so a value inherited from the machine
    // running the test would decide the language instead of the row.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), lang);
    if (!language.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), language);
    app.proc().setProcessEnvironment(env);
    app.start({});

    XSession::Window dialog;
    QVERIFY(findWindow(x, settings, &dialog));
    // The swatch is there once the dialog has painted; it may still be moving.
    QPoint swatch;
    // The dialog is looked up again on each poll, so that the searched rectangle follows it while
    // it moves. A null point means that the colour has not been found yet.
    QVERIFY(waitUntil(
        [&] {
            findWindow(x, settings, &dialog);
            swatch = lowestBandOf(x.screenshot(), background,
                                  QRect(dialog.absolute, dialog.geometry.size()));
            return !swatch.isNull();
        },
        10000));
    QVERIFY(x.xdotool(
        {"mousemove", QString::number(swatch.x()), QString::number(swatch.y()), "click", "1"}));
    XSession::Window colours;
    QVERIFY(findWindow(x, picker, &colours));
}

QTEST_GUILESS_MAIN(TestTranslationsE2E)
#include "tst_translations_e2e.moc"
