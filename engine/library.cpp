// The clip library: finding a class's art and making its clips.
#include "engine/library.h"

#include <algorithm>
#include <utility>

namespace eng {

// The art as the library keeps it: at least one frame, each with its identity,
// no more memory than it fills (it is kept for the rest of the run), and each
// path's steps stored once, however many frames and classes draw them.
void Library::stamp(ClipArt& art) const {
    if (art.frames.empty()) art.frames.emplace_back();
    art.frames.shrink_to_fit();
    for (FrameArt& f : art.frames) {
        f.id = newArtId();
        f.tinted = std::any_of(f.shapes.begin(), f.shapes.end(), [](const Shape& s) { return s.tinted; });
        f.shapes.shrink_to_fit();
        f.children.shrink_to_fit();
        for (Shape& s : f.shapes) s.path = paths_.intern(s.path);
    }
}

Library::Library() {
    stamp(empty_);
    defs_.reserve(kExpectedClasses);
}

void Library::setArt(const std::string& cls, ClipArt art) {
    Def& d = defs_[cls];
    // clips of the class may show the art it replaces
    const bool replaced = d.hasArt;
    if (replaced) ++detail::artEpoch;
    stamp(art);
    d.art = std::move(art);
    d.maker = nullptr;
    d.hasArt = true;
    // the paths only the replaced art drew go with it
    if (replaced) paths_.dropUnused();
}

void Library::setArt(const std::string& cls, ArtMaker make) {
    if (!make) return;
    Def& d = defs_[cls];
    const bool replaced = d.hasArt;
    if (replaced) ++detail::artEpoch;
    d.art = {};
    d.maker = std::move(make);
    d.hasArt = true;
    if (replaced) paths_.dropUnused();
}

void Library::setBehaviour(const std::string& cls, Factory make) {
    defs_[cls].make = std::move(make);
}

bool Library::has(std::string_view cls) const { return defs_.find(cls) != defs_.end(); }

bool Library::hasBehaviour(std::string_view cls) const {
    auto it = defs_.find(cls);
    return it != defs_.end() && it->second.make;
}

bool Library::hasArt(std::string_view cls) const {
    auto it = defs_.find(cls);
    return it != defs_.end() && it->second.hasArt;
}

const ClipArt* Library::artOf(const Def& d) const {
    if (!d.hasArt) return nullptr;
    if (d.maker) {
        // taken first: the maker may register other classes (the map grows, d stays)
        ArtMaker make = std::move(d.maker);
        d.maker = nullptr;
        ClipArt a = make();
        stamp(a);
        d.art = std::move(a);
    }
    return &d.art;
}

const ClipArt* Library::art(std::string_view cls) const {
    auto it = defs_.find(cls);
    return it != defs_.end() ? artOf(it->second) : nullptr;
}

bool Library::artMade(std::string_view cls) const {
    auto it = defs_.find(cls);
    return it != defs_.end() && it->second.hasArt && !it->second.maker;
}

void Library::makeAllArt() const {
    // a maker may add classes (and rehash the map): gather first, go round
    // until none is left to make
    for (;;) {
        std::vector<const Def*> todo;
        for (const auto& [name, d] : defs_) {
            if (d.maker) todo.push_back(&d);
        }
        if (todo.empty()) return;
        for (const Def* d : todo) artOf(*d);
    }
}

std::vector<std::string> Library::classNames() const {
    std::vector<std::string> out;
    out.reserve(defs_.size());
    for (const auto& [k, v] : defs_) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

void Library::forEachClass(const std::function<void(const std::string&, bool, bool)>& fn) const {
    for (const auto& [k, d] : defs_) fn(k, static_cast<bool>(d.make), d.hasArt);
}

}  // namespace eng
