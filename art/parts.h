// The drawings of the figure and of what it wears, by shape, in the
// coordinates of the character (the figure stands in x 40..260, y 0..620, its
// middle at x = 150). Shared by the art library's files; the tables reach them
// through drawLevel() and thumbnail().
#pragma once

#include <cstdint>

#include "art/kit.h"
#include "art/pen.h"
#include "wardrobe/widgets/look.h"

namespace art::parts {

inline constexpr std::uint32_t kSkin = 0xffffe6d1;  // skin 1, where nothing tints it
inline constexpr std::uint32_t kHair = 0xffcc945c;  // hair colour 1, likewise
inline constexpr std::uint32_t kLine = 0xff4a3038;  // drawn lines of the face and clothes
inline constexpr double kCx = 150;                  // the figure's middle

// Shapes drawn in the tint (skin or hair): `shade` lightens or darkens it, the
// outline darker still.
eng::Shape tintedShape(eng::Shape s, float shade = 0, float lineShade = -0.4f);

// ---- the figure
Shapes figure();
Shapes head();  // the face, ears and neck, for the face's parts away from the figure
Shapes bust();  // the head on neck and shoulders, for hair away from the figure
Shapes hands();  // the forearms and hands again, over what is worn at the hips
// Half the width of the body at height y (torso, hips), measured from the middle.
double torsoHalf(double y);

// ---- the face
Shapes eyes(int d);
Shapes irises(int d, std::uint32_t colour);
Shapes brows(int d);
Shapes mouth(int d, std::uint32_t colour);
std::uint32_t mouthColour(int d);  // the colour of a mouth that has no colours of its own
Shapes makeup(int d);

// ---- hair
Shapes hairFront(int style);
Shapes hairFrontDesign(int style, int design);
Shapes hairBack(int style);
Shapes hairBackDesign(int style, int design);
Shapes hairOrnaments(int style, int design, std::uint32_t colour, bool back);

// ---- legs
Shapes legs();
Shapes legwear(int kind, int design, std::uint32_t colour);

// ---- clothes and what is carried: design d (1: nothing worn) of the look's
// shape in its region, in colour `colour`.
Shapes clothes(const wardrobe::Look& look, int kind, int design, std::uint32_t colour);
eng::Rect clothesBox(wardrobe::Shape s);  // where a shape sits when its row gives no region

// ---- the stage
// The stage behind the figure, `width` wide (the stage's own width on the stage):
// its scene (walls with their pattern and floor, or sky, hills and grass), and
// the one large thing standing out in it (a window, a piano, a castle...).
Shapes backdropGround(int d, double width = 640);
Shapes backdropFeatures(int d, double width = 640);
Shapes stand(int d);

}  // namespace art::parts
