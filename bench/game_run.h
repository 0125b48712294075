// A run of the game on the test services, for the benchmarks: the game's run
// on scripted services, and why the screen a benchmark asks for could not be
// reached.
#pragma once

#include <string>

#include "app/fake_game.h"

namespace bench {

struct GameRun : game::FakeGame {
    std::string error;  // why the screen could not be reached

    GameRun() {
        if (!root) error = "the stage could not be created";
    }
};

}  // namespace bench
