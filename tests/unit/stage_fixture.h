// A run of the stage and shell in-process, built as the scenario runner builds
// one but without any category, with room for a test's own catalog, services
// and clip classes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/drawings.h"
#include "art/stage_art.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "stage/register.h"
#include "stage/stage.h"

namespace testing_stage {

class StageRun {
public:
    // Every setting below may be changed before start().
    eng::FakeServices fakes;
    eng::Services services = fakes.services();
    stage::Catalog catalog = stage::baseCatalog();
    stage::GameSettings settings = stage::GameSettings::fromBuild();
    // Registers the test's own classes after the game's (and may replace them).
    std::function<void(eng::Library&)> extraClasses;

    std::unique_ptr<eng::Runtime> rt;
    std::shared_ptr<stage::Root> root;

    StageRun() = default;
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;
    ~StageRun() {
        if (rt) rt->clearRoot();
        root.reset();
        rt.reset();
    }

    void start() {
        rt = std::make_unique<eng::Runtime>(services, 30.0);
        rt->setEpochBase(1767225600000);
        fakes.bind(rt.get());
        eng::Library& lib = rt->library();
        art::registerStageArt(lib, catalog);
        stage::registerBehaviours(lib, catalog);
        art::partArt(lib, catalog, {});
        if (extraClasses) extraClasses(lib);
        root = stage::createRoot(*rt, &settings, &catalog);
        rt->setRoot(root);
        rt->drain();
    }

    stage::MainClip* main() const { return root->mainClip(); }
    std::string appId() const { return fakes.app.appId; }

    // The clip at a dotted path of child names from the root; nullptr when missing.
    eng::Clip* at(std::string_view path) const {
        eng::Clip* c = root.get();
        std::size_t from = 0;
        while (c && from <= path.size()) {
            std::size_t dot = path.find('.', from);
            std::string_view step = path.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
            c = c->child(step);
            if (dot == std::string_view::npos) break;
            from = dot + 1;
        }
        return c;
    }

    // A clip of that class on the stage, depth first.
    eng::Clip* find(std::string_view cls) const { return find(root.get(), cls); }

    static eng::Clip* find(eng::Clip* c, std::string_view cls) {
        if (c->className() == cls) return c;
        for (const auto& ch : c->children()) {
            if (eng::Clip* f = find(ch.get(), cls)) return f;
        }
        return nullptr;
    }

    static std::size_t count(const eng::Clip* c, std::string_view cls) {
        std::size_t n = c->className() == cls ? 1 : 0;
        for (const auto& ch : c->children()) n += count(ch.get(), cls);
        return n;
    }

    // A finger at the centre of the clip.
    void press(const eng::Clip* c) {
        eng::Rect b = c->bounds();
        rt->pointerDown(b.cx(), b.cy());
        rt->drain();
    }
    void moveTo(double x, double y) {
        rt->pointerMove(x, y);
        rt->drain();
    }
    void release() {
        rt->pointerUp(rt->pointerX(), rt->pointerY());
        rt->drain();
    }
    void tap(const eng::Clip* c) {
        press(c);
        release();
    }
    void frames(int n) { rt->advanceFrames(n); }
    void drain() { rt->drain(); }

    int clicks() const {
        auto it = fakes.sound.effectsByName.find("ClickSE");
        return it == fakes.sound.effectsByName.end() ? 0 : it->second;
    }
};

}  // namespace testing_stage
