#include "stage/character.h"

#include <algorithm>
#include <cmath>

namespace stage {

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

void Character::applyHair() {
    // The tint is the hair clips' own: it holds on whatever frame they show now.
    std::uint32_t c = hairColour(hc <= 0 ? 1 : hc);
    for (const char* n : {"hfMc", "hbMc"}) {
        if (eng::Clip* p = child(n)) p->setTint(c);
    }
}

void Character::applySkin() {
    std::uint32_t c = skinColour(body <= 0 ? 1 : body);
    for (const char* n : {"bodyMc", "ashiMc", "udeMc"}) {
        if (eng::Clip* p = child(n)) p->setTint(c);
    }
}

namespace {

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
    eng::ClipArt art;
    int frames = std::max(1, def.frames);
    art.frames.resize(static_cast<std::size_t>(frames));
    for (int f = 1; f <= frames; ++f) {
        eng::FrameArt& fa = art.frames[static_cast<std::size_t>(f - 1)];
        auto nested = def.nested.find(f);
        if (nested != def.nested.end() && !def.nestedName.empty()) {
            std::string ncls = cls + "." + std::to_string(f) + "." + def.nestedName;
            registerPart(lib, ncls, nested->second);
            fa.children.push_back({def.nestedName, ncls});
        }
        int colours = def.coloursOn(f);
        if (colours > 0) {
            std::string ccls = cls + "." + std::to_string(f) + ".cv";
            eng::ClipArt carts;
            carts.frames.resize(static_cast<std::size_t>(colours));
            lib.setArt(ccls, carts);
            lib.setBehaviour(ccls, [] { return std::make_shared<PartClip>(); });
            for (const auto& n : def.colourChildren) fa.children.push_back({n, ccls});
        }
    }
    lib.setArt(cls, art);
    lib.setBehaviour(cls, [] { return std::make_shared<PartClip>(); });
}

}  // namespace

std::uint32_t hairColour(int k) {
    k = std::clamp(k, 1, 40);
    // five shades of eight hues
    int hue = (k - 1) % 8, shade = (k - 1) / 8;
    static const double hues[8] = {30, 45, 0, 330, 280, 220, 160, 60};
    return hsv(hues[hue], 0.55 + 0.09 * shade, 0.80 - 0.13 * shade);
}

std::uint32_t skinColour(int k) {
    k = std::clamp(k, 1, 16);
    return hsv(25.0 + (k - 1) * 0.8, 0.18 + 0.03 * (k - 1), 1.0 - 0.035 * (k - 1));
}

std::string partClass(const std::string& holder, const std::string& name) { return holder + "." + name; }

void registerCharacter(eng::Library& lib, const Catalog& catalog) {
    eng::ClipArt kyara;
    kyara.frames.resize(1);
    for (const auto& p : catalog.characterParts) {
        std::string cls = partClass("kyara", p.name);
        registerPart(lib, cls, p.def);
        kyara.frames[0].children.push_back({p.name, cls});
    }
    lib.setArt("kyara", kyara);
    lib.setBehaviour("kyara", [] { return std::make_shared<Character>(); });
    for (const auto& p : catalog.stageParts) registerPart(lib, partClass("stage", p.name), p.def);
}

}  // namespace stage
