#include "app/game_setup.h"

#include "art/stage_art.h"
#include "art/wardrobe_art.h"
#include "stage/register.h"
#include "wardrobe/eyes/eyes.h"

namespace game {

namespace {
stage::Catalog build() {
    stage::Catalog c = stage::baseCatalog();
    wardrobe::addToCatalog(c, wardrobe::eyes());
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
    art::widgetArt(lib);
    stage::registerBehaviours(lib, c);
    art::decorateCharacter(lib, c);

    wardrobe::registerOneLevel(lib, wardrobe::eyes());
    art::oneLevelArt(lib, wardrobe::eyes(), [](int, int colour) { return art::eyeColour(colour); });
    art::eyeArt(lib, wardrobe::eyes());
}

std::shared_ptr<stage::Root> createStage(eng::Runtime& rt, const stage::GameSettings* settings) {
    return stage::createRoot(rt, settings, &catalog());
}

}  // namespace game
