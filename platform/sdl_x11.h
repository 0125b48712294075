// What the X window system shows of the game's window before the game draws
// it. SDL gives its X windows no background, so the area a resize uncovers
// shows whatever the screen held there (white under a window manager's frame)
// until the next picture is presented; dragged larger in small steps, the
// window shows a strip of it at its growing edge. Given a background in the
// bars' colour, the server fills that area itself the moment it is uncovered.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace platform {

// On X11: the window's background becomes `argb` (its alpha ignored), and
// what it shows stays put at its top left when it grows, so that only the
// uncovered area is filled and the picture does not flash. False with any
// other video driver, where nothing is changed.
bool fillUncoveredArea(SDL_Window* window, std::uint32_t argb);

// `argb` as a pixel of a true-colour visual with those channel masks (as X
// gives them: 0xff0000, 0xff00, 0xff for the usual 24 bits).
unsigned long visualPixel(std::uint32_t argb, unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

}  // namespace platform
