#include "visibilitywatch.h"

#include "framepresenter.h"
#include "qtbubbles.h"

#include <QEvent>
#include <QWindow>

namespace {

// A compositor asks for no frame while nobody sees a surface (its output is
// off, the surface hidden): it stops answering frame callbacks, and Qt
// reports the window unexposed a tenth of a second later. The answer that
// comes once the output shows again exposes it again.
class WaylandVisibilitySource final : public QObject
{
public:
    WaylandVisibilitySource(VisibilityWatch *watch, QtBubbles *canvas)
        : QObject(watch), watch(watch), canvas(canvas)
    {
        canvas->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == canvas) {
            if (event->type() == QEvent::Show && canvas->windowHandle())
                canvas->windowHandle()->installEventFilter(this);
        } else if (event->type() == QEvent::Expose) {
            const auto *window = static_cast<const QWindow *>(object);
            watch->setHidden(VisibilityWatch::Covered, !window->isExposed());
        }
        return false;
    }

private:
    VisibilityWatch *watch;
    QtBubbles *canvas;
};

} // namespace

void watchWaylandVisibility(VisibilityWatch *watch, QtBubbles *canvas)
{
    // A window that hands its own buffers over asks for the frame callbacks
    // itself; Qt's exposure then never changes.
    if (FramePresenter *presenter = FramePresenter::of(canvas)) {
        QObject::connect(presenter, &FramePresenter::shownChanged, watch, [watch](bool shown) {
            watch->setHidden(VisibilityWatch::Covered, !shown);
        });
        return;
    }
    new WaylandVisibilitySource(watch, canvas);
}
