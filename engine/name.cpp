// The table of interned names.
#include "engine/name.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

namespace {

// Interning turns each text into the address of one stored string, so that a Name is a single
// pointer. The public constructors of Name go through Table::intern, which stores a text at its
// first use; Name::find only probes, and falls back on a sentinel string kept outside the table.
// All of them share the one table behind table().
std::uint64_t hashOf(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Open addressing over a power-of-two table; the texts live in a deque, whose
// elements never move. Names are never removed: the game has a bounded set.
class Table {
public:
    Table() : slots_(64) {}

    const std::string* find(std::string_view s, std::uint64_t h) const {
        // Ends at an empty slot, which exists since intern keeps the table at most half full.
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (!slot.text) return nullptr;
            if (slot.hash == h && *slot.text == s) return slot.text;
        }
    }

    const std::string* intern(std::string_view s) {
        std::uint64_t h = hashOf(s);
        if (const std::string* t = find(s, h)) return t;
        // Grows before storing: with 64 slots the 33rd text gives 66 > 64, so the table doubles to
        // 128.
        if ((texts_.size() + 1) * 2 > slots_.size()) grow();
        texts_.emplace_back(s);
        place(Slot{h, &texts_.back()});
        return &texts_.back();
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        const std::string* text = nullptr;
    };
    std::size_t mask() const { return slots_.size() - 1; }
    void place(const Slot& s) {
        std::size_t i = s.hash & mask();
        while (slots_[i].text) i = (i + 1) & mask();
        slots_[i] = s;
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        // The mask has changed with the size, so each entry is placed anew from its stored hash.
        for (const Slot& s : old) {
            if (s.text) place(s);
        }
    }

    std::vector<Slot> slots_;
    std::deque<std::string> texts_;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

const std::string& Name::unknownText() {
    // Not interned, so its address differs even from that of the empty name.
    static const std::string none;
    return none;
}

Name::Name() {
    static const std::string* const empty = table().intern({});
    text_ = empty;
}

Name::Name(std::string_view text) : text_(table().intern(text)) {}

Name Name::find(std::string_view text) {
    const std::string* t = table().find(text, hashOf(text));
    return t ? Name(t) : Name(&unknownText());
}

}  // namespace eng
