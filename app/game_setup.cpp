// Building what a run needs: the wardrobe's tables, the clip library, the stage.
#include "app/game_setup.h"

#include "art/forms.h"
#include "art/stage_art.h"
#include "stage/register.h"

namespace game {

// The wardrobe is built at the first call and kept in a static, so the catalog and the stage refer
// to the same tables; if building throws, the next call tries again.
const wardrobe::Wardrobe& wardrobe() {
    static const wardrobe::Wardrobe w = wardrobe::buildWardrobe(wardrobe::registry());
    return w;
}

const stage::Catalog& catalog() { return wardrobe().catalog; }

void registerClasses(eng::Library& lib, const wardrobe::Wardrobe& w) {
    stage::registerBehaviours(lib, w.catalog);
    wardrobe::registerBehaviours(lib, w);
    art::registerStageArt(lib, w.catalog);
    art::registerWardrobeArt(lib, w);
    // Runs after all four registrations, so on a throw `lib` is already filled and its caller must
    // give it up.
    std::vector<std::string> problems = wardrobe::checkLibrary(lib, w);
    if (!problems.empty()) throw wardrobe::SetupError(problems);
}

void registerClasses(eng::Library& lib) { registerClasses(lib, wardrobe()); }

std::shared_ptr<stage::Root> createStage(eng::Runtime& rt, const stage::GameSettings* settings) {
    return stage::createRoot(rt, settings, &catalog());
}

}  // namespace game
