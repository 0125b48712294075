// Interned names: every distinct text has one entry for the life of the process,
// so comparing two names is comparing two pointers. Clip names are interned, and
// the lookups the game makes every frame name their child with a Name made once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class Name {
public:
    Name();                                  // the empty name
    explicit Name(std::string_view text);    // interns the text
    // The name of that text if it was ever interned; else a name no clip has.
    static Name find(std::string_view text);

    const std::string& str() const { return *text_; }
    bool known() const { return text_ != &unknownText(); }
    bool operator==(const Name& o) const { return text_ == o.text_; }

private:
    explicit Name(const std::string* t) : text_(t) {}
    static const std::string& unknownText();
    const std::string* text_;
};

}  // namespace eng
