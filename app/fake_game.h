// The whole game on the scripted services, as the tests and the benchmarks
// run it: its clock on a fixed day, its stage on and the first notifications
// delivered.
#pragma once

#include <memory>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "stage/stage.h"

namespace game {

struct FakeGame {
    eng::FakeServices fakes;
    stage::GameSettings settings = stage::GameSettings::fromBuild();
    std::unique_ptr<eng::Runtime> rt;
    std::shared_ptr<stage::Root> root;  // null when the stage could not be made

    FakeGame() {
        rt = std::make_unique<eng::Runtime>(fakes.services(), 30.0);
        rt->setEpochBase(1767225600000);
        fakes.bind(rt.get());
        registerClasses(rt->library());
        root = createStage(*rt, &settings);
        if (!root) return;
        rt->setRoot(root);
        rt->drain();
    }
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;
    ~FakeGame() {
        if (rt) rt->clearRoot();
    }
};

}  // namespace game
