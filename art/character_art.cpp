// Placeholder drawings of the character: a figure whose skin and hair take the
// tints that bodyset() and hcset() give their clips.
#include "art/art_util.h"
#include "art/stage_art.h"
#include "stage/character.h"

namespace art {

// Looks up three character clips in the library and overwrites the shape list of every frame they
// have, so whatever a frame held before is replaced and all frames of a clip look alike. A clip
// the lookup returns as null is skipped without affecting the others.
void decorateCharacter(eng::Library& lib, const stage::Catalog& catalog) {
    (void)catalog;
    // Neighbouring parts overlap so no gap shows: the neck ends at y 180 and the torso starts at
    // 175, running to 405 where the legs start at 400.
    if (eng::ClipArt* body = lib.mutableArt(stage::partClass("kyara", "bodyMc"))) {
        for (auto& f : body->frames) {
            f.shapes = {tinted(ellipse(90, 20, 120, 140, 0xffffe0c8, false)),
                        tinted(rect(120, 150, 60, 30, 0xffffe0c8, false)),
                        tinted(rect(95, 175, 110, 230, 0xffffe0c8, false)),
                        tinted(rect(60, 185, 30, 200, 0xffffe0c8, false)),
                        tinted(rect(210, 185, 30, 200, 0xffffe0c8, false)),
                        tinted(rect(105, 400, 35, 200, 0xffffe0c8, false)),
                        tinted(rect(160, 400, 35, 200, 0xffffe0c8, false))};
        }
    }
    if (eng::ClipArt* hb = lib.mutableArt(stage::partClass("kyara", "hbMc"))) {
        for (auto& f : hb->frames) f.shapes = {tinted(ellipse(70, 0, 160, 220, 0xffa06040, false))};
    }
    // Centred on x 150 like the head: 88 + 124 / 2 = 150.
    if (eng::ClipArt* hf = lib.mutableArt(stage::partClass("kyara", "hfMc"))) {
        for (auto& f : hf->frames) f.shapes = {tinted(rect(88, 14, 124, 40, 0xffa06040, false))};
    }
}

}  // namespace art
