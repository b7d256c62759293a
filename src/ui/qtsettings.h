#ifndef QTSETTINGS_H
#define QTSETTINGS_H

#include <QDialog>

// Placeholder: the settings dialog is not built yet.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettings(QWidget *parent = nullptr);
    ~QtSettings() override;
};

#endif // QTSETTINGS_H
