#include "framepresenter.h"

#include <QWidget>

// Windows: Qt's backing store draws every frame.
FramePresenter *FramePresenter::forWindow(QWidget *)
{
    return nullptr;
}

FramePresenter *FramePresenter::of(const QWidget *window)
{
    return window->findChild<FramePresenter *>(QString(), Qt::FindDirectChildrenOnly);
}
