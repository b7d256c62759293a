// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// A pointer for a compositor that has none (headless sway): a client of the
// wlr virtual-pointer protocol, whose pointer joins the seat like a mouse.
//   virtualpointer move N   N moves of 8 px, 40 ms apart
//   virtualpointer click    a left button press and release
// The protocol's two interfaces are written out here from its published
// description (version 1), so the test needs no protocol files.
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <unistd.h>

namespace {

const wl_interface *noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},   {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},   {"axis", "uuf", noTypes},
    {"frame", "", noTypes},       {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes}, {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface pointerInterface = {"zwlr_virtual_pointer_v1", 1, 9,
                                       pointerRequests,           0, nullptr};
const wl_interface *createTypes[] = {&wl_seat_interface, &pointerInterface};
const wl_message managerRequests[] = {{"create_virtual_pointer", "?on", createTypes}};
const wl_interface managerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, managerRequests, 0, nullptr};

enum Request { Motion = 0, Button = 2, Frame = 4, Destroy = 8 };
constexpr uint32_t leftButton = 0x110; // BTN_LEFT

struct Globals
{
    wl_seat *seat = nullptr;
    wl_proxy *manager = nullptr;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, "wl_seat") == 0 && !globals->seat)
        globals->seat =
            static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, managerInterface.name) == 0)
        globals->manager =
            static_cast<wl_proxy *>(wl_registry_bind(registry, name, &managerInterface, 1));
}

void globalRemoved(void *, wl_registry *, uint32_t)
{}

const wl_registry_listener registryListener = {global, globalRemoved};

uint32_t now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool click = argc == 2 && std::strcmp(argv[1], "click") == 0;
    const int moves = argc == 3 && std::strcmp(argv[1], "move") == 0 ? std::atoi(argv[2]) : 0;
    if (!click && moves <= 0) {
        std::fprintf(stderr, "usage: %s move N | click\n", argv[0]);
        return 2;
    }
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtualpointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager || !globals.seat) {
        std::fprintf(stderr, "virtualpointer: the compositor has no virtual pointers\n");
        return 1;
    }
    wl_proxy *pointer =
        wl_proxy_marshal_constructor(globals.manager, 0, &pointerInterface, globals.seat, nullptr);
    wl_display_roundtrip(display);
    // Clients learn of the seat's new pointer and bind it before it moves.
    usleep(500 * 1000);
    if (click) {
        wl_proxy_marshal(pointer, Motion, now(), wl_fixed_from_int(1), wl_fixed_from_int(0));
        wl_proxy_marshal(pointer, Frame);
        wl_display_roundtrip(display);
        usleep(100 * 1000);
        for (uint32_t state : {1u, 0u}) {
            wl_proxy_marshal(pointer, Button, now(), leftButton, state);
            wl_proxy_marshal(pointer, Frame);
            wl_display_roundtrip(display);
            usleep(40 * 1000);
        }
    }
    for (int i = 0; i < moves; ++i) {
        wl_proxy_marshal(pointer, Motion, now(), wl_fixed_from_int(8), wl_fixed_from_int(5));
        wl_proxy_marshal(pointer, Frame);
        wl_display_roundtrip(display);
        usleep(40 * 1000);
    }
    // Kept a while, so that the pointer the clients saw does not vanish
    // before they handled its events.
    usleep(300 * 1000);
    wl_proxy_marshal(pointer, Destroy);
    wl_proxy_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
