#ifndef QTMAIN_H
#define QTMAIN_H

#include "qtbubbles.h"

#include <QList>
#include <QSharedPointer>

class QScreen;

// The full-screen saver window: one per screen, ended by the first sign of a user.
class QtMain : public QtBubbles
{
    Q_OBJECT

public:
    explicit QtMain(QWidget *parent = nullptr);
    ~QtMain() override;

    // Builds one window per screen and places it there; shows them only once
    // every window exists, so no screen flashes its desktop in between.
    static QList<QSharedPointer<QtMain>> coverScreens(const QList<QScreen *> &screens);

    int getMoveCount() const { return moveCount; }

signals:
    // Wayland only: the compositor closed this window's surface.
    void closedByCompositor();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int moveCount;
};

#endif // QTMAIN_H
