// Test helper: the whole game on scripted services, its clock on a fixed
// date, its stage on and two frames run.
#pragma once

#include "app/fake_game.h"

namespace testgame {

struct Game : game::FakeGame {
    Game() { rt->advanceFrames(2); }
};

}  // namespace testgame
