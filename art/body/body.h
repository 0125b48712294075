// The drawings of the figure itself, one family a file, and the helpers they
// share. Only the files of art/body/ include this header: the rest of the art
// library reaches the figure, its face and its hair through art/parts.h.
//
// Which file of art/body/ holds what:
//   figure.cpp  the body: tintedShape(), torsoHalf(), figure(), hands(),
//               head(), bust(); and the helpers below
//   face.cpp    eyes(), irises(), brows(), mouth(), mouthColour(), makeup()
//   hair.cpp    hairFront(), hairBack(), their designs and ornaments
#pragma once

#include <functional>

#include "art/parts.h"

namespace art::parts::body {

void add(Shapes& to, const Shapes& more);
// A shape and its mirror image about the figure's middle.
void both(Shapes& to, const Pts& left, const std::function<eng::Shape(const Pts&)>& make);

}  // namespace art::parts::body
