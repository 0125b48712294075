// The window's background on X11, where SDL leaves it unset.
#include "platform/sdl_x11.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
// Xlib comes with it where SDL has its X11 driver
#include <SDL_syswm.h>

namespace platform {

unsigned long visualPixel(std::uint32_t argb, unsigned long redMask, unsigned long greenMask, unsigned long blueMask) {
    // each channel scaled to its mask's width and moved to its place
    auto channel = [](std::uint32_t value, unsigned long mask) -> unsigned long {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long most = mask >> shift;
        return ((value * most + 127) / 255) << shift;
    };
    return channel((argb >> 16) & 0xff, redMask) | channel((argb >> 8) & 0xff, greenMask) | channel(argb & 0xff, blueMask);
}

bool fillUncoveredArea(SDL_Window* window, std::uint32_t argb) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(DRESSUP_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes now;
    if (!XGetWindowAttributes(display, xwindow, &now) || !now.visual) return false;
    if (now.visual->c_class != TrueColor && now.visual->c_class != DirectColor) return false;
    XSetWindowAttributes set{};
    set.background_pixel = visualPixel(argb, now.visual->red_mask, now.visual->green_mask, now.visual->blue_mask);
    // kept at the top left as it grows: without it, the whole window would be
    // filled at every step of a resize, not only what it gained
    set.bit_gravity = NorthWestGravity;
    XChangeWindowAttributes(display, xwindow, CWBackPixel | CWBitGravity, &set);
    XFlush(display);
    return true;
#else
    (void)window;
    (void)argb;
    return false;
#endif
}

}  // namespace platform
