// Test helper: the whole game on scripted services, its clock on a fixed
// date, its stage on and two frames run.
#pragma once

#include <memory>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "stage/stage.h"

namespace testgame {

struct Game {
    eng::FakeServices fakes;
    stage::GameSettings settings = stage::GameSettings::fromBuild();
    std::unique_ptr<eng::Runtime> rt;
    std::shared_ptr<stage::Root> root;
    Game() {
        rt = std::make_unique<eng::Runtime>(fakes.services(), 30.0);
        rt->setEpochBase(1767225600000);
        fakes.bind(rt.get());
        game::registerClasses(rt->library());
        root = game::createStage(*rt, &settings);
        rt->setRoot(root);
        rt->drain();
        rt->advanceFrames(2);
    }
    ~Game() { rt->clearRoot(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

}  // namespace testgame
