// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtabout.h"

#include "htmllink.h"
#include "okbuttonbox.h"
#include "qtlinklabel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

// Builds a small dialog from a titled group box of centred labels above an Ok row, then freezes
// its size. The group's title comes from programName(), and the link from thesisUrl() and
// thesisTitle(), which htmlLink() escapes into one anchor. These three are static, so they work
// without a dialog.
QtAbout::QtAbout(QWidget *parent) : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(tr("About"));
    auto *group = new QGroupBox(QLatin1Char(' ') + programName() + QLatin1Char(' '), this);

    auto *credit = new QLabel(tr("Written by Dr. Maravelt"), group);
    credit->setAlignment(Qt::AlignCenter);
    QFont bold = credit->font();
    bold.setWeight(QFont::Bold);
    credit->setFont(bold);

    auto *link = new QtLinkLabel(group);
    link->setAlignment(Qt::AlignCenter);
    link->setText(htmlLink(thesisUrl(), thesisTitle()));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);

    // Created on the dialog, but adding it to the group's layout below makes it the group's child.
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *quote = new QLabel(tr("\"I don't see much evidence of an equity bubble.\""), group);
    quote->setAlignment(Qt::AlignCenter);
    QFont italic = quote->font();
    italic.setStyle(QFont::StyleItalic);
    quote->setFont(italic);

    auto *attribution = new QLabel(QStringLiteral("(Quennimor)"), group);
    attribution->setAlignment(Qt::AlignCenter);

    // Without a row or column, each addWidget() starts a new row, so the order of the calls is the
    // order from top to bottom.
    auto *groupGrid = new QGridLayout(group);
    groupGrid->addWidget(credit);
    groupGrid->addWidget(link);
    groupGrid->addWidget(line);
    groupGrid->addWidget(quote);
    groupGrid->addWidget(attribution);

    QDialogButtonBox *buttons = okButtonBox(this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(group);
    grid->addWidget(buttons);

    // The size has to settle first: setFixedSize() locks in whatever size() returns at that
    // moment.
    adjustSize();
    setFixedSize(size());
}

QtAbout::~QtAbout() = default;

QString QtAbout::programName()
{
    // Qt names the application after the executable's file: Orbelune.scr on
    // Windows, orbelune as installed on Linux. A renamed copy heads its
    // dialogs with its own name.
    QString name = QCoreApplication::applicationName();
    // An empty name has no first character to change and is returned as it is.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString QtAbout::thesisUrl()
{
    return QString::fromUtf8(ORBELUNE_THESIS_URL);
}

QString QtAbout::thesisTitle()
{
    return QString::fromUtf8(ORBELUNE_THESIS_TITLE);
}
