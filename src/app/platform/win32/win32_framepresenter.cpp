// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "framepresenter.h"

// Windows: Qt's backing store draws every frame.
FramePresenter *FramePresenter::forWindow(QWidget *)
{
    return nullptr;
}
