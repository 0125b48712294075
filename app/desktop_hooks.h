// What the desktop's keys and wheel do in the game: Escape as the phone's back
// action, and the wheel stepping the strip of buttons under the pointer.
#pragma once

#include "engine/runtime.h"

namespace app {

// The phone's back action, done on the desktop by Escape: taps the close area of
// the topmost layer that has one (an advertisement, an unlock dialog, the
// settings, the language page, the web panel, a colour panel or design list).
// True when a layer is open: closed, or one that cannot be closed covers the
// rest; false when nothing is open.
bool closeTopLayer(eng::Runtime& rt);
// Whether a swipe from that stage point would move a strip of buttons.
bool stripAt(eng::Runtime& rt, double x, double y);
// The wheel over that stage point: the strip of buttons there steps by that
// many of its tiles (eased, coming to rest); false when no strip is there.
bool scrollStripAt(eng::Runtime& rt, double x, double y, double tiles);
// A tile of a strip's row: the distance from one of its buttons to the next,
// in the strip's coordinates (kTile for a row of fewer than two).
double tileOf(const eng::Clip& row);
inline constexpr double kTile = 80;

}  // namespace app
