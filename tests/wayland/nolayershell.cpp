// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// A Wayland compositor without layer shell, as GNOME's is for this purpose:
// it offers shared memory and nothing else, and draws nothing. Prints its
// socket's name, then serves until it is ended.
#include <wayland-server.h>

#include <cstdio>

int main()
{
    wl_display *display = wl_display_create();
    const char *socket = display ? wl_display_add_socket_auto(display) : nullptr;
    if (!socket || wl_display_init_shm(display) != 0) {
        std::fprintf(stderr, "nolayershell: cannot serve\n");
        return 1;
    }
    std::printf("%s\n", socket);
    std::fflush(stdout);
    wl_display_run(display);
    wl_display_destroy(display);
    return 0;
}
