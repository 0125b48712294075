// The character and its part clips.
#include "stage/character.h"

#include <algorithm>
#include <cmath>

#include "stage/stage.h"

namespace stage {

// Tints the character's parts and binds the clip classes the catalog implies to their behaviours.
// A number written to hc or body shows only once hcset(), bodyset() or the frame script runs: it
// is turned into a colour and handed to the catalog parts of the matching tint kind. Part clips
// stop on each frame they enter and keep its number.
PartClip::PartClip() { expose("i", &i); }

void PartClip::frameScript(int frame) {
    stop();
    i = frame;
}

Character::Character() {
    expose("hc", &hc, true);
    expose("body", &body, true);
    exposeOp("hcset", [this] { hcset(); });
    exposeOp("bodyset", [this] { bodyset(); });
}

void Character::frameScript(int frame) {
    (void)frame;
    stop();
    // hair colour 1 and skin 1 until a button writes another value
    applyHair();
    applySkin();
}

void Character::hcset() {
    ++hcsetCalls;
    applyHair();
}

void Character::bodyset() {
    ++bodysetCalls;
    applySkin();
}

void Character::applyHair() { applyTint(Tint::Hair, hairColour(hc <= 0 ? 1 : hc)); }

void Character::applySkin() { applyTint(Tint::Skin, skinColour(body <= 0 ? 1 : body)); }

void Character::applyTint(Tint tint, std::uint32_t argb) {
    // The tint is the part clips' own: it holds on whatever frame they show now.
    const Root* root = rootOf(*this);
    if (!root) return;
    // The catalog decides which parts take the colour; one with no child clip at present is passed
    // over.
    for (const NamedPart& p : root->catalog().characterParts) {
        if (p.def.tint != tint) continue;
        if (eng::Clip* c = child(p.name)) c->setTint(argb);
    }
}

namespace {

// h is in degrees, s and v in 0..1. Hair colour 1 is (30, 0.55, 0.80): c = 0.44, x = 0.22, m =
// 0.36, so the result is 0xffcc945c.
std::uint32_t hsv(double h, double s, double v) {
    h = std::fmod(h, 360.0);
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) {
        r = c, g = x;
    } else if (h < 120) {
        r = x, g = c;
    } else if (h < 180) {
        g = c, b = x;
    } else if (h < 240) {
        g = x, b = c;
    } else if (h < 300) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    auto to8 = [m](double u) { return static_cast<std::uint32_t>(std::lround((u + m) * 255.0)) & 0xff; };
    return 0xff000000u | (to8(r) << 16) | (to8(g) << 8) | to8(b);
}

void registerPart(eng::Library& lib, const std::string& cls, const PartDef& def) {
    lib.setBehaviour(cls, [] { return std::make_shared<PartClip>(); });
    for (int f = 1; f <= std::max(1, def.frames); ++f) {
        auto nested = def.nested.find(f);
        if (nested != def.nested.end() && !def.nestedName.empty()) {
            // The nested part's class name becomes the prefix for the level below, as in
            // "kyara.topsMc.2.sodeMc" and then "kyara.topsMc.2.sodeMc.1.cv".
            registerPart(lib, nestedPartClass(cls, f, def.nestedName), nested->second);
        }
        // One class serves a frame's colour children, even when the part names two of them.
        if (def.coloursOn(f) > 0) lib.setBehaviour(colourClass(cls, f), [] { return std::make_shared<PartClip>(); });
    }
}

}  // namespace

std::uint32_t hairColour(int k) {
    // Clamping keeps the hue index within 0..7 and the shade within 0..4. Number 10 gives hue
    // index 1 and shade 1, so hsv(45, 0.64, 0.67).
    k = std::clamp(k, 1, 40);
    // five shades of eight hues
    int hue = (k - 1) % 8, shade = (k - 1) / 8;
    static const double hues[8] = {30, 45, 0, 330, 280, 220, 160, 60};
    return hsv(hues[hue], 0.55 + 0.09 * shade, 0.80 - 0.13 * shade);
}

std::uint32_t skinColour(int k) {
    k = std::clamp(k, 1, 16);
    // Each step is a little yellower, stronger and darker: 1 is hsv(25, 0.18, 1.0), 16 is hsv(37,
    // 0.63, 0.475).
    return hsv(25.0 + (k - 1) * 0.8, 0.18 + 0.03 * (k - 1), 1.0 - 0.035 * (k - 1));
}

std::string partClass(const std::string& holder, const std::string& name) { return holder + "." + name; }

std::string nestedPartClass(const std::string& partCls, int frame, const std::string& nestedName) {
    return partCls + "." + std::to_string(frame) + "." + nestedName;
}

std::string colourClass(const std::string& partCls, int frame) { return partCls + "." + std::to_string(frame) + ".cv"; }

void registerCharacter(eng::Library& lib, const Catalog& catalog) {
    lib.setBehaviour("kyara", [] { return std::make_shared<Character>(); });
    for (const auto& p : catalog.characterParts) registerPart(lib, partClass("kyara", p.name), p.def);
    for (const auto& p : catalog.stageParts) registerPart(lib, partClass("stage", p.name), p.def);
}

}  // namespace stage
