/*
 * Looks a window's presenter up among the window's own direct children.
 */
#include "framepresenter.h"

#include <QWidget>

FramePresenter *FramePresenter::of(const QWidget *window)
{
    return window->findChild<FramePresenter *>(QString(), Qt::FindDirectChildrenOnly);
}
