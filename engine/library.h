// The clip library: each class name's art (given, or made when the class is
// first needed) and behaviour (the factory of its clips).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/clip.h"

namespace eng {

class Runtime;

class Library {
public:
    using Factory = std::function<ClipPtr()>;
    // Makes the art of one class. It may register the art of other classes, never its own.
    using ArtMaker = std::function<ClipArt()>;
    Library();
    // Art and behaviour of a class may be given apart; a class without art has
    // one empty frame, one without behaviour is a plain clip.
    void setArt(const std::string& cls, ClipArt art);
    // The art is made by `make` when the class is first needed (a clip of it
    // created, its art read); until then the library knows only that it has art.
    void setArt(const std::string& cls, ArtMaker make);
    void setBehaviour(const std::string& cls, Factory make);
    bool has(std::string_view cls) const;
    bool hasBehaviour(std::string_view cls) const;
    // Whether the class has art, made or still to be made (nothing is made).
    bool hasArt(std::string_view cls) const;
    // The class's art, made now if it is still to be made; nullptr without art.
    const ClipArt* art(std::string_view cls) const;
    // Whether the art of the class has been made (false for a class without art).
    bool artMade(std::string_view cls) const;
    // Makes the art of every class still to be made (tools and tests).
    void makeAllArt() const;
    // How many paths the art holds, each stored once however many shapes draw it.
    std::size_t storedPaths() const { return paths_.size(); }
    std::vector<std::string> classNames() const;  // sorted
    // Calls fn(name, hasBehaviour, hasArt) for every class, in no set order.
    void forEachClass(const std::function<void(const std::string&, bool, bool)>& fn) const;

private:
    friend class Runtime;
    struct Def {
        // made on first need: const readers make it
        mutable ClipArt art;
        bool hasArt = false;
        mutable ArtMaker maker;
        Factory make;
    };
    const ClipArt* artOf(const Def& d) const;
    void stamp(ClipArt& art) const;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Room for a game's classes from the start (a few thousand), so the map seldom grows.
    static constexpr std::size_t kExpectedClasses = 16384;
    // the map's nodes stay where they are: a Def's address holds as classes are added
    std::unordered_map<std::string, Def, NameHash, std::equal_to<>> defs_;
    // every path of the art taken, once (const readers make art)
    mutable PathStore paths_;
    ClipArt empty_{{FrameArt{}}, false};
};

}  // namespace eng
