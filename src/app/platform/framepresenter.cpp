// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "framepresenter.h"

#include "windowsystem.h"

#include <QWidget>

// The window system decides; null leaves the window to Qt's backing store.
FramePresenter *FramePresenter::forWindow(QWidget *window)
{
    return WindowSystem::instance().framePresenter(window);
}

FramePresenter *FramePresenter::of(const QWidget *window)
{
    // Direct children only, so a nested widget's presenter is not returned.
    return window->findChild<FramePresenter *>(QString(), Qt::FindDirectChildrenOnly);
}
