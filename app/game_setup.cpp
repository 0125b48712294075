#include "app/game_setup.h"

#include "art/hair_art.h"
#include "art/stage_art.h"
#include "art/wardrobe_art.h"
#include "stage/register.h"
#include "wardrobe/eyes/eyes.h"
#include "art/legwear_art.h"
#include "wardrobe/legwear/legwear.h"
#include "wardrobe/hair/front_hair.h"
#include "wardrobe/hair/back_hair.h"
#include "wardrobe/hair/hair_colour.h"
#include "art/face_art.h"
#include "wardrobe/face/face.h"

namespace game {

namespace {
stage::Catalog build() {
    stage::Catalog c = stage::baseCatalog();
    wardrobe::addToCatalog(c, wardrobe::eyes());
    wardrobe::addToCatalog(c, wardrobe::legwear());
    wardrobe::addToCatalog(c, wardrobe::hairColour());
    wardrobe::addToCatalog(c, wardrobe::frontHair());
    wardrobe::addToCatalog(c, wardrobe::backHair());
    wardrobe::addFaceToCatalog(c);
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

    wardrobe::registerThreeLevel(lib, wardrobe::legwear());
    art::threeLevelArt(lib, wardrobe::legwear(), [](int, int, int colour) { return art::legwearColour(colour); });
    art::legwearArt(lib, wardrobe::legwear());

    wardrobe::registerStripOnly(lib, wardrobe::hairColour());
    art::valueStripArt(lib, wardrobe::hairColour());
    wardrobe::registerTwoLevelHair(lib, wardrobe::frontHair());
    art::twoLevelHairArt(lib, wardrobe::frontHair());
    art::hairDrawings(lib, wardrobe::frontHair());
    wardrobe::registerTwoLevelHair(lib, wardrobe::backHair());
    art::twoLevelHairArt(lib, wardrobe::backHair());
    art::hairDrawings(lib, wardrobe::backHair());
    wardrobe::registerFace(lib);
    art::faceArt(lib);
}

std::shared_ptr<stage::Root> createStage(eng::Runtime& rt, const stage::GameSettings* settings) {
    return stage::createRoot(rt, settings, &catalog());
}

}  // namespace game
