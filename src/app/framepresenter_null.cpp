#include "framepresenter.h"

// Windows: Qt's backing store draws every frame.
FramePresenter *FramePresenter::forWindow(QWidget *)
{
    return nullptr;
}
