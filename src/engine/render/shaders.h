#pragma once

#include <string>

/// The one shader that draws everything, in GLSL ES 3.
namespace Shaders {

/// The paints are kept in a float texture with this many to a row.
inline constexpr int kPaintsPerRow = 128;

/// Rounds a batch's features up to one of the few sets that are compiled.
unsigned VariantFor(unsigned features);
std::string VertexSource();
/// With the code of every other feature left out.
std::string FragmentSource(unsigned variant);

}  // namespace Shaders
