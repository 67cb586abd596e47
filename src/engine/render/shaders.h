#pragma once

#include <string>

/// The one shader that draws everything, in GLSL ES 3.
namespace Shaders {

/// The paints are kept in a float texture with this many to a row.
inline constexpr int kPaintsPerRow = 128;

/// Rounds a batch's features up to one of the few sets that are compiled.
unsigned VariantFor(unsigned features);
/// The set that a texture is read through, which has every feature of the cheaper sets too.
unsigned UsualVariant();
std::string VertexSource();
/// With the code of every other feature left out.
std::string FragmentSource(unsigned variant);

}  // namespace Shaders
