// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// A stand-in for the screen-saver host: one plain X window, its decimal id on
// stdout, then commands from stdin, each answered with "ok" once the server
// has carried it out:
//   resize <width> <height>
//   destroy
//   unmap
//   map
// End of input ends the program.
// Usage: testhost <x> <y> <width> <height> <rgb> [input-only] [override-redirect]
//                 [screen <n>]
// "input-only" makes a window that takes input but shows nothing;
// "override-redirect" one that no window manager handles and that goes above
// every other window when mapped, as a screen locker's; "screen" puts it on
// another X screen of the display.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void sync(xcb_connection_t *c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 6)
        return 2;
    bool inputOnly = false;
    bool overrideRedirect = false;
    int screenNumber = -1;
    for (int i = 6; i < argc; ++i) {
        if (std::strcmp(argv[i], "input-only") == 0)
            inputOnly = true;
        else if (std::strcmp(argv[i], "override-redirect") == 0)
            overrideRedirect = true;
        else if (std::strcmp(argv[i], "screen") == 0 && i + 1 < argc)
            screenNumber = std::atoi(argv[++i]);
        else
            return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const unsigned rgb = unsigned(std::strtoul(argv[5], nullptr, 16));

    int defaultScreen = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &defaultScreen);
    if (xcb_connection_has_error(c))
        return 3;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < (screenNumber < 0 ? defaultScreen : screenNumber) && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return 4;
    xcb_screen_t *screen = screens.data;
    const xcb_window_t window = xcb_generate_id(c);
    // A 24-bit TrueColor root takes 0xRRGGBB as the pixel value.
    const uint32_t values[] = {rgb, overrideRedirect ? 1u : 0u};
    if (inputOnly)
        xcb_create_window(c, 0, window, screen->root, int16_t(x), int16_t(y), uint16_t(width),
                          uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT, values + 1);
    else
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y),
                          uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                          values);
    const char title[] = "testhost";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);
    xcb_map_window(c, window);
    sync(c);
    std::printf("%u\n", window);
    std::fflush(stdout);

    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        int w = 0, h = 0;
        if (std::sscanf(line, "resize %d %d", &w, &h) == 2) {
            const uint32_t size[] = {uint32_t(w), uint32_t(h)};
            xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 size);
        } else if (std::strncmp(line, "destroy", 7) == 0) {
            xcb_destroy_window(c, window);
        } else if (std::strncmp(line, "unmap", 5) == 0) {
            xcb_unmap_window(c, window);
        } else if (std::strncmp(line, "map", 3) == 0) {
            xcb_map_window(c, window);
        } else {
            continue;
        }
        sync(c);
        std::printf("ok\n");
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
