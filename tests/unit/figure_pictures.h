// The figure as the stage shows it, worn in any choice of any category row:
// the whole game run in-process, every choice put on through the row's own
// dress, and the scene around the figure (backdrop, stand, character) drawn
// through the vector drawer at a reduced scale.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "platform/vector_drawer.h"
#include "stage/character.h"
#include "stage/stage.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/registry.h"

namespace figure_test {

// One design of a row as a player picks it: what it puts on the part, in the
// first colour it offers.
struct Pick {
    wardrobe::Target target;
    const wardrobe::Dress* dress = nullptr;
};

// The designs of a row (styles, kinds by design, values), each once, in order.
inline std::vector<Pick> picksOf(const wardrobe::FormSpec& spec) {
    std::map<std::pair<int, int>, Pick> by;
    for (const wardrobe::Choice& c : spec.choices) {
        if (!c.dress) continue;
        auto [it, fresh] = by.emplace(std::pair{c.target.outer, c.target.design}, Pick{c.target, c.dress.get()});
        if (!fresh && c.target.colour < it->second.target.colour) it->second.target = c.target;
    }
    std::vector<Pick> out;
    for (auto& [k, p] : by) out.push_back(p);
    return out;
}

// What a dress shows now, to put back: the frames of its part, nested clip and
// first colour child, and the tints.
struct Worn {
    wardrobe::Target target;
    int hc = 0, body = 0;
};

// The game at its start, and pictures of the scene around the figure.
class FigureRun {
public:
    // The stage's window area, where the figure stands, at `scale`.
    explicit FigureRun(double scale = 0.5) : scale_(scale) {}

    stage::Character& character() const { return *run_.character(); }

    Worn worn(const wardrobe::Dress& d) const {
        Worn w{{}, character().hc, character().body};
        const eng::Clip* p = d.partOn(*run_.root);
        if (!p) return w;
        const eng::Clip* target = p;
        if (!d.nested.empty()) {
            w.target.outer = wardrobe::partFrame(p);
            target = p->child(d.nested);
        }
        if (!target) return w;
        w.target.design = wardrobe::partFrame(target);
        if (!d.colours.empty()) w.target.colour = wardrobe::partFrame(target->child(d.colours.front()));
        return w;
    }

    void put(const wardrobe::Dress& d, const wardrobe::Target& t) {
        d.apply(*run_.root, t);
        run_.drain();
    }

    void putBack(const wardrobe::Dress& d, const Worn& w) {
        if (eng::Clip* p = d.partOn(*run_.root)) d.pose(*p, w.target);
        if (!d.second.empty()) {
            if (eng::Clip* s = character().child(d.second)) d.pose(*s, w.target);
        }
        character().hc = w.hc;
        character().body = w.body;
        character().hcset();
        character().bodyset();
        run_.drain();
    }

    // The window area, where the figure stands with the backdrop and the stand.
    static constexpr eng::Rect kWindowArea{0, 0, stage::layout::stageW, stage::layout::winY};

    // The backdrop, the stand and the figure over white, the stage's `area` at the run's scale.
    eng::Bitmap picture(const eng::Rect& area = kWindowArea) {
        const int w = static_cast<int>(area.w * scale_), h = static_cast<int>(area.h * scale_);
        eng::Bitmap b = eng::makeBitmap(w, h, 0xffffffffu);
        stage::MainClip* m = run_.main();
        const eng::Clip* clips[] = {m->child("bgMc"), m->child("staMc"), run_.character()};
        for (const eng::Clip* c : clips) {
            if (!c) continue;
            const eng::Transform base = c->parent()->globalTransform().then({scale_, scale_, -area.x * scale_, -area.y * scale_});
            drawer_.drawOpaque(*c, b, base);
        }
        return b;
    }

    // The part clip a dress dresses on the figure, or nullptr.
    eng::Clip* partOf(const wardrobe::Dress& d) const { return d.partOn(*run_.root); }

    // One clip of the figure alone over the opaque `ground`, placed and scaled as picture() places it.
    eng::Bitmap alone(const eng::Clip& c, std::uint32_t ground, const eng::Rect& area = kWindowArea) {
        const int w = static_cast<int>(area.w * scale_), h = static_cast<int>(area.h * scale_);
        eng::Bitmap b = eng::makeBitmap(w, h, ground);
        if (!c.parent()) return b;
        drawer_.drawOpaque(c, b, c.parent()->globalTransform().then({scale_, scale_, -area.x * scale_, -area.y * scale_}));
        return b;
    }

private:
    widget_test::WidgetRun run_;
    platform::VectorDrawer drawer_;
    double scale_;
};

// A mask of one picture's size, a byte a pixel.
struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> on;
    Mask(int width, int height) : w(width), h(height), on(static_cast<std::size_t>(width * height)) {}
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<std::size_t>(y * w + x)]; }
    void set(int x, int y) { on[static_cast<std::size_t>(y * w + x)] = 1; }
    int count() const { return static_cast<int>(std::count(on.begin(), on.end(), 1)); }
    // the pixels whose every neighbour is set too: away from an antialiased edge
    Mask inner() const {
        Mask m(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bool all = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) all = all && at(x + dx, y + dy);
                }
                if (all) m.set(x, y);
            }
        }
        return m;
    }
};

// The art tests' switches: DRESSUP_ART_MEASURES=1 prints what each check
// measured; DRESSUP_ART_PICTURES=<folder> writes the pictures it measured there.
inline bool measuresPrinted() {
    static const bool on = [] {
        const char* v = std::getenv("DRESSUP_ART_MEASURES");
        return v && *v && std::string(v) != "0";
    }();
    return on;
}

inline std::string picturesFolder() {
    const char* v = std::getenv("DRESSUP_ART_PICTURES");
    return v ? v : "";
}

// How far apart two pixels' colours are: the most any channel moves.
inline int colourStep(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
        most = d > most ? d : most;
    }
    return most;
}

}  // namespace figure_test
