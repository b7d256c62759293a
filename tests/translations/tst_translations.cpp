// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtabout.h"
#include "qtpushbuttoncolor.h"
#include "qtsettings.h"
#include "translations.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The text of LANGUAGES is split on bare commas without trimming, so "de,fr" gives two entries
// while "de, fr" would give " fr" with its space. The embedding check and the catalogue rows both
// rest on this list.
QStringList languages()
{
    return QStringLiteral(LANGUAGES).split(QLatin1Char(','));
}

// Reduces a text to its distinct numbered markers in sorted order, so a translation may reorder or
// repeat them freely: "%2 of %1, %1" and "%1: %2" both give "%1", "%2". Digits must follow the
// percent sign directly, so %n is not among them.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// What is wrong with a .ts file, one line per message; empty when nothing is.
QStringList problems(const QString &path)
{
    QFile file(path);
    // A file that can't be opened counts as a problem itself; an empty list here would pass for a
    // complete catalogue.
    if (!file.open(QIODevice::ReadOnly))
        return {file.errorString()};
    QStringList found;
    // These outlive a turn of the loop because a message is spread over several elements, and one
    // context name holds for every message up to the next name.
    QString context, source, translation, type;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            // The attribute has to be read first: readElementText() moves the reader on to the end
            // tag, which carries no attributes.
            type = xml.attributes().value(QLatin1String("type")).toString();
            translation = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // A message is judged at its end tag, once its source and translation have both been
            // read.
            const QString where = context + QStringLiteral(": \"") + source + QStringLiteral("\" ");
            // Any type at all is a problem: lupdate marks a message it has just added as
            // unfinished, and one the code no longer uses as vanished. The branches exclude each
            // other, so a new message with no text is reported once, as unfinished.
            if (!type.isEmpty())
                found << where + type;
            else if (translation.isEmpty())
                found << where + QStringLiteral("untranslated");
            else if (placeholders(translation) != placeholders(source))
                found << where + QStringLiteral("has placeholders ") +
                             placeholders(translation).join(QLatin1Char(' '));
        }
    }
    // atEnd() is also true after a parse error, so malformed XML ends the loop early and would
    // otherwise go unreported.
    if (xml.hasError())
        found << xml.errorString();
    return found;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after every data row, failed ones included, so the language one row
    // installs doesn't carry over into the next.
    void cleanup() { Translations::install({QStringLiteral("en")}); }
    void everyLanguageIsEmbedded();
    void chooses_data();
    void chooses();
    void catalogueIsComplete_data();
    void catalogueIsComplete();
    void dialogsSpeakTheLanguage_data();
    void dialogsSpeakTheLanguage();
};

void TestTranslations::everyLanguageIsEmbedded()
{
    QStringList embedded = Translations::available();
    QStringList built = languages();
    // Only the set of languages matters, so both lists are sorted first. Comparing whole lists
    // catches a language missing from the program as well as one embedded but not listed.
    embedded.sort();
    built.sort();
    QCOMPARE(embedded, built);
}

void TestTranslations::chooses_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    // An empty string stands for no catalogue, the result expected for English.
    QTest::addColumn<QString>("chosen");

    QTest::newRow("German") << QStringList{"de-DE", "en-US"} << "de";
    // English ends the search although a German catalogue exists, whereas the unknown Swedish in
    // the next row is passed over for French.
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "";
    QTest::newRow("unknown, then French") << QStringList{"sv-SE", "fr-CA"} << "fr";
    QTest::newRow("POSIX locale") << QStringList{"C"} << "";
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("Unix spelling") << QStringList{"ja_JP"} << "ja";
    QTest::newRow("Brazil") << QStringList{"pt-BR"} << "pt_BR";
    // European Portuguese is expected to take the Brazilian catalogue, but traditional Chinese
    // below gets none rather than the simplified one.
    QTest::newRow("Portugal") << QStringList{"pt-PT"} << "pt_BR";
    QTest::newRow("simplified Chinese") << QStringList{"zh-CN"} << "zh_CN";
    QTest::newRow("simplified script") << QStringList{"zh-Hans-SG"} << "zh_CN";
    QTest::newRow("traditional Chinese") << QStringList{"zh-TW"} << "";
    QTest::newRow("Polish") << QStringList{"pl"} << "pl";
}

void TestTranslations::chooses()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chosen);
    QCOMPARE(Translations::choose(uiLanguages), chosen);
}

void TestTranslations::catalogueIsComplete_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : languages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::catalogueIsComplete()
{
    QFETCH(QString, language);
    // lupdate on a copy brings in what the code asks for and the file lacks.
    const QString name = QStringLiteral("orbelune_%1.ts").arg(language);
    const QString source = QStringLiteral(SOURCE_DIR);
    // lupdate rewrites the file it is given, so it works in a temporary directory that is removed
    // when the test returns, leaving the source tree untouched.
    QTemporaryDir dir;
    const QString copy = dir.filePath(name);
    QVERIFY(QFile::copy(source + QStringLiteral("/translations/") + name, copy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::ForwardedChannels);
    lupdate.start(QStringLiteral(LUPDATE),
                  {"-silent", "-locations", "none", source + QStringLiteral("/ui"),
                   source + QStringLiteral("/engine"), "-ts", copy});
    // This is false both when lupdate could not start and when it ran past 60 seconds. The copy
    // may be read only after it has finished.
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);

    const QStringList found = problems(copy);
    // All problems go into one message, so a single run shows everything a language still needs.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestTranslations::dialogsSpeakTheLanguage_data()
{
    // The texts below are compared character for character, including the & that marks a shortcut
    // key, and each row must give them in the order of these columns.
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("about");
    // Qt's own: the colour picker's title, one of its buttons and Cancel.
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("addColor");
    QTest::addColumn<QString>("cancel");

    QTest::newRow("en") << QStringList{"en-US"} << "Settings"
                        << "About"
                        << "Select Color"
                        << "&Add to Custom Colors"
                        << "Cancel";
    QTest::newRow("de") << QStringList{"de-DE"} << "Einstellungen"
                        << "Über"
                        << "Farbauswahl"
                        << "Zu benutzerdefinierten Farben &hinzufügen"
                        << "Abbrechen";
    QTest::newRow("fr") << QStringList{"fr-FR"} << "Paramètres"
                        << "À propos"
                        << "Sélectionner une couleur"
                        << "&Ajouter aux couleurs personnalisées"
                        << "Annuler";
    QTest::newRow("es") << QStringList{"es-ES"} << "Configuración"
                        << "Acerca de"
                        << "Selecciona color"
                        << "&Añadir a los colores personalizados"
                        << "Cancelar";
    QTest::newRow("it") << QStringList{"it-IT"} << "Impostazioni"
                        << "Informazioni"
                        << "Seleziona colore"
                        << "&Aggiungi ai colori personalizzati"
                        << "Annulla";
    QTest::newRow("pt_BR") << QStringList{"pt-BR"} << "Configurações"
                           << "Sobre"
                           << "Selecionar cor"
                           << "&Adicionar às cores personalizadas"
                           << "Cancelar";
    QTest::newRow("pl") << QStringList{"pl-PL"} << "Ustawienia"
                        << "O programie"
                        << "Wybierz kolor"
                        << "&Dodaj do własnych kolorów"
                        << "Anuluj";
    QTest::newRow("ja") << QStringList{"ja-JP"} << "設定"
                        << "バージョン情報"
                        << "色を選択"
                        << "カスタムカラーに追加(&A)"
                        << "キャンセル";
    QTest::newRow("zh_CN") << QStringList{"zh-CN"} << "设置"
                           << "关于"
                           << "选择颜色"
                           << "添加到自定义颜色(&A)"
                           << "取消";
}

void TestTranslations::dialogsSpeakTheLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, settings);
    QFETCH(QString, about);
    QFETCH(QString, picker);
    QFETCH(QString, addColor);
    QFETCH(QString, cancel);
    // The language is installed before any dialog is built, because tr() looks a text up at the
    // moment it is called.
    Translations::install(uiLanguages);

    QtSettings dialog;
    QCOMPARE(dialog.windowTitle(), settings);
    // The about dialog is a temporary, destroyed at the end of this statement, so the searches
    // below see only the settings dialog's own children.
    QCOMPARE(QtAbout(&dialog).windowTitle(), about);

    const auto *swatch = dialog.findChild<QtPushButtonColor *>();
    QVERIFY(swatch);
    // The picker is looked up as a child of the colour button and examined without being opened.
    const auto *colors = swatch->findChild<QColorDialog *>();
    QVERIFY(colors);
    QCOMPARE(colors->windowTitle(), picker);
    QStringList buttons;
    // The button is searched for by its text, and all texts are collected so that a failure shows
    // what the picker offered instead.
    for (const QPushButton *button : colors->findChildren<QPushButton *>())
        buttons << button->text();
    QVERIFY2(buttons.contains(addColor), qPrintable(buttons.join(QLatin1String(" | "))));
    const auto *box = colors->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    // Cancel is fetched by its standard role, so the lookup works in any language and only the
    // text is under test.
    QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), cancel);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
