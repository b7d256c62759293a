#ifndef QTPREVIEW_H
#define QTPREVIEW_H

#include "qtbubbles.h"

// Placeholder: the host-embedded preview is not built yet.
class QtPreview : public QtBubbles
{
    Q_OBJECT

public:
    QtPreview(const QString &handleText, QWidget *parent = nullptr);
    ~QtPreview() override;
};

#endif // QTPREVIEW_H
