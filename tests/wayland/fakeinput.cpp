// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// Input for a headless KWin, which has no input devices and offers no virtual
// keyboard: a client of KWin's fake input protocol (org_kde_kwin_fake_input),
// whose events KWin handles as a mouse's and a keyboard's.
//   fakeinput move N       N moves of 8 px, 40 ms apart
//   fakeinput click        a left button press and release
//   fakeinput key CODE...  each Linux key code pressed and released
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t leftButton = 0x110; // BTN_LEFT

struct Globals
{
    org_kde_kwin_fake_input *input = nullptr;
    uint32_t version = 0;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
            uint32_t version)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
        globals->version = version < 4 ? version : 4;
        globals->input = static_cast<org_kde_kwin_fake_input *>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, globals->version));
    }
}

void globalRemoved(void *, wl_registry *, uint32_t)
{}

const wl_registry_listener registryListener = {global, globalRemoved};

} // namespace

int main(int argc, char *argv[])
{
    const bool click = argc == 2 && std::strcmp(argv[1], "click") == 0;
    const int moves = argc == 3 && std::strcmp(argv[1], "move") == 0 ? std::atoi(argv[2]) : 0;
    std::vector<uint32_t> keys;
    if (argc >= 3 && std::strcmp(argv[1], "key") == 0) {
        for (int i = 2; i < argc; ++i)
            keys.push_back(uint32_t(std::strtoul(argv[i], nullptr, 10)));
    }
    if (!click && moves <= 0 && keys.empty()) {
        std::fprintf(stderr, "usage: %s move N | click | key CODE...\n", argv[0]);
        return 2;
    }
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "fakeinput: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.input || (!keys.empty() && globals.version < 4)) {
        std::fprintf(stderr, "fakeinput: the compositor offers no fake input for this\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(globals.input, "orbelune-tests", "end-to-end tests");
    wl_display_roundtrip(display);
    // KWin gives its seat a pointer once a fake input client is there; the
    // clients learn of it and bind it before it moves.
    usleep(400 * 1000);
    if (click) {
        org_kde_kwin_fake_input_pointer_motion(globals.input, wl_fixed_from_int(1),
                                               wl_fixed_from_int(0));
        wl_display_roundtrip(display);
        usleep(100 * 1000);
        for (uint32_t state : {1u, 0u}) {
            org_kde_kwin_fake_input_button(globals.input, leftButton, state);
            wl_display_roundtrip(display);
            usleep(40 * 1000);
        }
    }
    for (int i = 0; i < moves; ++i) {
        org_kde_kwin_fake_input_pointer_motion(globals.input, wl_fixed_from_int(8),
                                               wl_fixed_from_int(5));
        wl_display_roundtrip(display);
        usleep(40 * 1000);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            usleep(300 * 1000);
        for (uint32_t state : {1u, 0u}) {
            org_kde_kwin_fake_input_keyboard_key(globals.input, keys[i], state);
            wl_display_roundtrip(display);
            usleep(40 * 1000);
        }
    }
    // Kept a while, so that the devices the clients saw do not vanish before
    // they handled their events.
    usleep(300 * 1000);
    org_kde_kwin_fake_input_destroy(globals.input);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
