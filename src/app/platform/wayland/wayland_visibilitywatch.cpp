// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "wayland_windowsystem.h"

#include "visibilitywatch.h"

#include "framepresenter.h"
#include "qtbubbles.h"

// A compositor asks for no frame while nobody sees a surface (its output is
// off, the surface hidden): it leaves frame callbacks unanswered, and the
// presenter that asked for them says so; the answer that comes once the
// surface shows again says the opposite.
void Wayland::watchVisibility(VisibilityWatch *watch, QtBubbles *canvas)
{
    FramePresenter *presenter = FramePresenter::of(canvas);
    if (!presenter)
        return;
    QObject::connect(presenter, &FramePresenter::shownChanged, watch,
                     [watch](bool shown) { watch->setHidden(VisibilityWatch::Covered, !shown); });
}
