// A run of the game on the test services, as the scenario runner assembles it:
// runtime, clip library, stage on, first notifications delivered.
#pragma once

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "stage/stage.h"

namespace bench {

struct GameRun {
    eng::FakeServices fakes;
    stage::GameSettings settings = stage::GameSettings::fromBuild();
    std::unique_ptr<eng::Runtime> rt;
    std::shared_ptr<stage::Root> root;
    std::string error;  // why the screen could not be reached

    GameRun() {
        rt = std::make_unique<eng::Runtime>(fakes.services(), 30.0);
        rt->setEpochBase(1767225600000);
        fakes.bind(rt.get());
        game::registerClasses(rt->library());
        root = game::createStage(*rt, &settings);
        if (!root) {
            error = "the stage could not be created";
            return;
        }
        rt->setRoot(root);
        rt->drain();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun() {
        if (rt) rt->clearRoot();
    }
};

}  // namespace bench
