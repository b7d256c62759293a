// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "wayland_windowsystem.h"

#include "framepresenter.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void *qtResource(const char *name, QWindow *window = nullptr)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    return window ? native->nativeResourceForWindow(name, window)
                  : native->nativeResourceForIntegration(name);
}

// The compositor's shared memory, bound once per process on Qt's connection.
// The binding takes a queue of its own, so it needs no turn of Qt's event
// loop; the object then moves to the default queue, which Qt dispatches on
// this thread, so its buffers' events come in between other events.
wl_shm *sharedMemory(wl_display *display)
{
    static wl_shm *const shm = [display]() -> wl_shm * {
        if (!display)
            return nullptr;
        wl_event_queue *queue = wl_display_create_queue(display);
        auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue);
        wl_registry *registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        static const wl_registry_listener listener = {
            [](void *found, wl_registry *registry, uint32_t name, const char *interface, uint32_t) {
                auto **shm = static_cast<wl_shm **>(found);
                if (!*shm && std::strcmp(interface, wl_shm_interface.name) == 0)
                    *shm = static_cast<wl_shm *>(
                        wl_registry_bind(registry, name, &wl_shm_interface, 1));
            },
            [](void *, wl_registry *, uint32_t) {}};
        wl_shm *found = nullptr;
        wl_registry_add_listener(registry, &listener, &found);
        wl_display_roundtrip_queue(display, queue);
        wl_registry_destroy(registry);
        if (found)
            wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(found), nullptr);
        wl_event_queue_destroy(queue);
        return found;
    }();
    return shm;
}

class WaylandPresenter;

// One frame's pixels in memory the compositor reads: XRGB, as an X11
// window's, so pixels that a mode leaves translucent show black rather than
// what lies beneath the saver.
struct Buffer
{
    WaylandPresenter *owner = nullptr;
    wl_buffer *buffer = nullptr;
    void *data = MAP_FAILED;
    size_t bytes = 0;
    QImage image;
    // Until the compositor lets go of it, nothing may paint into it.
    bool busy = false;
    // What the other buffers painted since this one showed the latest frame
    // (window coordinates).
    QRegion stale;

    ~Buffer()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        if (data != MAP_FAILED)
            munmap(data, bytes);
    }
};

class WaylandPresenter final : public FramePresenter
{
public:
    explicit WaylandPresenter(QWidget *window)
        : FramePresenter(window), window(window),
          display(static_cast<wl_display *>(qtResource("wl_display")))
    {
        later.setSingleShot(true);
        later.setInterval(0);
        connect(&later, &QTimer::timeout, this, [this] { presentPending(); });
        // Compositors answer a frame callback at their next repaint; one that
        // has not answered in a tenth of a second shows the window nowhere
        // (Qt's own threshold for its windows).
        unanswered.setSingleShot(true);
        unanswered.setInterval(100);
        connect(&unanswered, &QTimer::timeout, this, [this] { setShown(false); });
    }

    ~WaylandPresenter() override
    {
        if (callback)
            wl_callback_destroy(callback);
    }

    void present(const QRegion &region) override
    {
        pending += region;
        // Painting from inside a paint event would nest paint events.
        if (window->testAttribute(Qt::WA_WState_InPaintEvent))
            later.start();
        else
            presentPending();
    }

    bool rendering() const override { return inRender; }

    void released(Buffer *buffer)
    {
        buffer->busy = false;
        const auto old = std::find_if(retired.begin(), retired.end(),
                                      [buffer](const auto &b) { return b.get() == buffer; });
        if (old != retired.end())
            retired.erase(old);
        else if (!pending.isEmpty())
            later.start();
    }

    void frameDone()
    {
        wl_callback_destroy(callback);
        callback = nullptr;
        unanswered.stop();
        setShown(true);
        if (!pending.isEmpty())
            later.start();
    }

private:
    void setShown(bool now)
    {
        if (now == shown)
            return;
        shown = now;
        emit shownChanged(shown);
    }

    void presentPending()
    {
        if (pending.isEmpty() || !window->isVisible())
            return;
        QWindow *handle = window->windowHandle();
        auto *surface = handle && handle->handle()
                            ? static_cast<wl_surface *>(qtResource("surface", handle))
                            : nullptr;
        // A callback of a surface Qt has replaced may never be answered.
        if (callback && surface != shownOn) {
            wl_callback_destroy(callback);
            callback = nullptr;
        }
        // One frame at a time: the next once the compositor has shown this one.
        wl_shm *shm = sharedMemory(display);
        if (callback || !surface || !shm)
            return;
        const int scale = std::max(1, qRound(handle->devicePixelRatio()));
        const QSize pixels = window->size() * scale;
        if (pixels.isEmpty())
            return;
        fitBuffers(surface, pixels, scale);
        if (!front)
            pending = window->rect();
        Buffer *buffer = freeBuffer(shm);
        if (!buffer)
            return; // painted once one is released

        const QRegion paint = pending & window->rect();
        pending = QRegion();
        paintInto(buffer, paint);
        commit(surface, buffer, paint, scale);
    }

    // A new surface, or a new size: nothing of the old buffers helps.
    void fitBuffers(wl_surface *surface, const QSize &pixels, int scale)
    {
        if (surface == shownOn && pixels == bufferSize && scale == bufferScale)
            return;
        for (auto &buffer : buffers)
            if (buffer->busy)
                retired.push_back(std::move(buffer));
        buffers.clear();
        front = nullptr;
        shownOn = surface;
        bufferSize = pixels;
        bufferScale = scale;
    }

    // Paints region (window coordinates) into buffer, and brings the rest of
    // it up to the latest frame.
    void paintInto(Buffer *buffer, const QRegion &paint)
    {
        // What this buffer lacks of the latest frame comes from the one on
        // screen: far fewer pixels than the whole frame Qt would copy.
        if (front && front != buffer)
            copy(*front, *buffer, buffer->stale - paint);
        buffer->stale = QRegion();
        for (const auto &other : buffers)
            if (other.get() != buffer)
                other->stale += paint;
        inRender = true;
        // render() puts the region's top left corner at the offset given.
        window->render(&buffer->image, paint.boundingRect().topLeft(), paint,
                       QWidget::DrawWindowBackground);
        inRender = false;
    }

    // Hands buffer to the compositor as the surface's next frame, damaged
    // where paint says, and asks to hear when it shows.
    void commit(wl_surface *surface, Buffer *buffer, const QRegion &paint, int scale)
    {
        if (scale != scaleSet || surface != scaleSetOn) {
            wl_surface_set_buffer_scale(surface, scale);
            scaleSet = scale;
            scaleSetOn = surface;
        }
        wl_surface_attach(surface, buffer->buffer, 0, 0);
        const bool inBufferPixels =
            wl_proxy_get_version(reinterpret_cast<wl_proxy *>(surface)) >= 4;
        for (const QRect &r : paint) {
            if (inBufferPixels)
                wl_surface_damage_buffer(surface, r.x() * scale, r.y() * scale, r.width() * scale,
                                         r.height() * scale);
            else
                wl_surface_damage(surface, r.x(), r.y(), r.width(), r.height());
        }
        static const wl_callback_listener frameListener = {
            [](void *presenter, wl_callback *, uint32_t) {
                static_cast<WaylandPresenter *>(presenter)->frameDone();
            }};
        callback = wl_surface_frame(surface);
        wl_callback_add_listener(callback, &frameListener, this);
        wl_surface_commit(surface);
        buffer->busy = true;
        front = buffer;
        unanswered.start();
        wl_display_flush(display);
    }

    // A buffer the compositor does not hold; a new one while there are
    // fewer than three (one shown, one the compositor may still read, one to
    // paint).
    Buffer *freeBuffer(wl_shm *shm)
    {
        for (const auto &buffer : buffers)
            if (!buffer->busy)
                return buffer.get();
        if (buffers.size() >= 3)
            return nullptr;
        auto buffer = std::make_unique<Buffer>();
        const int stride = bufferSize.width() * 4;
        if (bufferSize.width() > INT_MAX / 4 ||
            size_t(stride) * size_t(bufferSize.height()) > size_t(INT_MAX))
            return nullptr;
        buffer->bytes = size_t(stride) * size_t(bufferSize.height());
        const int fd = memfd_create("orbelune-frame", MFD_CLOEXEC);
        if (fd < 0)
            return nullptr;
        if (ftruncate(fd, off_t(buffer->bytes)) == 0)
            buffer->data = mmap(nullptr, buffer->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (buffer->data == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        wl_shm_pool *pool = wl_shm_create_pool(shm, fd, int32_t(buffer->bytes));
        buffer->buffer = wl_shm_pool_create_buffer(pool, 0, bufferSize.width(), bufferSize.height(),
                                                   stride, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        // The request took its own copy of the descriptor.
        close(fd);
        static const wl_buffer_listener bufferListener = {[](void *data, wl_buffer *) {
            auto *buffer = static_cast<Buffer *>(data);
            buffer->owner->released(buffer);
        }};
        buffer->owner = this;
        wl_buffer_add_listener(buffer->buffer, &bufferListener, buffer.get());
        buffer->image = QImage(static_cast<uchar *>(buffer->data), bufferSize.width(),
                               bufferSize.height(), stride, QImage::Format_RGB32);
        buffer->image.setDevicePixelRatio(bufferScale);
        buffer->stale = window->rect();
        buffers.push_back(std::move(buffer));
        return buffers.back().get();
    }

    void copy(const Buffer &from, Buffer &to, const QRegion &region) const
    {
        const int stride = from.image.bytesPerLine();
        for (const QRect &r : region) {
            const QRect pixels =
                QRect(r.topLeft() * bufferScale, r.size() * bufferScale) & from.image.rect();
            const auto *src = static_cast<const uchar *>(from.data);
            auto *dst = static_cast<uchar *>(to.data);
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                std::memcpy(dst + y * stride + pixels.left() * 4,
                            src + y * stride + pixels.left() * 4, size_t(pixels.width()) * 4);
        }
    }

    QWidget *window;
    // Qt's connection, for the whole life of the application.
    wl_display *const display;
    QTimer later;
    QTimer unanswered;
    bool inRender = false;
    bool shown = true;
    QRegion pending;
    wl_callback *callback = nullptr;
    wl_surface *shownOn = nullptr;
    wl_surface *scaleSetOn = nullptr;
    int scaleSet = 0;
    QSize bufferSize;
    int bufferScale = 1;
    std::vector<std::unique_ptr<Buffer>> buffers;
    // Buffers of an old size the compositor still holds.
    std::vector<std::unique_ptr<Buffer>> retired;
    Buffer *front = nullptr;
};

} // namespace

FramePresenter *Wayland::createPresenter(QWidget *window)
{
    window->setAttribute(Qt::WA_PaintOnScreen);
    return new WaylandPresenter(window);
}
