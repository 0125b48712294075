#include "app/game_setup.h"

#include "art/stage_art.h"
#include "stage/register.h"

namespace game {

namespace {
stage::Catalog build() {
    stage::Catalog c = stage::baseCatalog();
    // categories add their tables here
    return c;
}
}  // namespace

const stage::Catalog& catalog() {
    static const stage::Catalog c = build();
    return c;
}

void registerClasses(eng::Library& lib) {
    const stage::Catalog& c = catalog();
    art::registerStageArt(lib, c);
    stage::registerBehaviours(lib, c);
    art::decorateCharacter(lib, c);
}

std::shared_ptr<stage::Root> createStage(eng::Runtime& rt, const stage::GameSettings* settings) {
    return stage::createRoot(rt, settings, &catalog());
}

}  // namespace game
