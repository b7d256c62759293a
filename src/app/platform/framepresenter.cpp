// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "framepresenter.h"

#include <QWidget>

FramePresenter *FramePresenter::of(const QWidget *window)
{
    return window->findChild<FramePresenter *>(QString(), Qt::FindDirectChildrenOnly);
}
