#ifndef QTABOUT_H
#define QTABOUT_H

#include <QDialog>

// The fixed-size About box: name, credit, thesis link and a quotation.
class QtAbout : public QDialog
{
    Q_OBJECT

public:
    explicit QtAbout(QWidget *parent = nullptr);
    ~QtAbout() override;

    // The program's name as its dialogs head it: "Orbelune", whatever the
    // executable is called (Orbelune.scr, or orbelune as installed on Linux),
    // and in every language.
    static QString programName();
    static QString thesisUrl();
    static QString thesisTitle();
};

#endif // QTABOUT_H
