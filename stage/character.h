// The character and its part clips.
#pragma once

#include <cstdint>
#include <string>

#include "engine/clip.h"
#include "engine/library.h"
#include "stage/catalog.h"

namespace stage {

// A part clip: every frame stops there and keeps its number in `i`.
class PartClip : public eng::Clip {
public:
    PartClip();
    std::int32_t i = 1;

protected:
    void frameScript(int frame) override;
};

class Character : public eng::Clip {
public:
    Character();
    std::int32_t hc = 0;    // hair colour, 0 until one is chosen (shown as 1)
    std::int32_t body = 0;  // skin, 0 until one is chosen (shown as 1)
    void hcset();
    void bodyset();
    std::int32_t hcsetCalls = 0;
    std::int32_t bodysetCalls = 0;

    eng::Clip* part(std::string_view name) const { return child(name); }

protected:
    void frameScript(int frame) override;

private:
    void applyHair();
    void applySkin();
    void applyTint(Tint tint, std::uint32_t argb);
};

// Colours of the placeholder palettes: hair colour k (1..40), skin k (1..16).
std::uint32_t hairColour(int k);
std::uint32_t skinColour(int k);

// Class names of the generated part clips: a part on its holder ("kyara",
// "stage"), the nested part shown on frame F of a part, the colour child of frame F.
std::string partClass(const std::string& holder, const std::string& name);
std::string nestedPartClass(const std::string& partCls, int frame, const std::string& nestedName);
std::string colourClass(const std::string& partCls, int frame);

// Registers the behaviour of the character and of every part clip class of the
// catalog (their frames and children are art).
void registerCharacter(eng::Library& lib, const Catalog& catalog);

}  // namespace stage
