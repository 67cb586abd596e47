/*
 * Assembles the GLSL source of the vertex shader and of the fragment shader's variants. Both are
 * joined from the same preamble and list of varyings, with `VARYING` defined as `out` for one and
 * `in` for the other, so their interfaces match. The vertex shader fetches a paint's eight texels
 * and passes them on flat; the fragment shader then works out colour, material and coverage, in
 * that order. VariantFor chooses the feature bits that FragmentSource compiles in, and the bits in
 * `header.x` decide which of those act on a paint.
 */
#include "engine/render/shaders.h"

#include <fmt/format.h>

#include "engine/render/draw_list.h"

namespace Shaders {
namespace {

// GLSL ES takes `#version` only at the very start of the source, so the text begins right after
// the opening bracket. It ends with a newline because the `#define` that follows needs a line of
// its own.
constexpr std::string_view kPreamble = R"(#version 300 es
precision highp float;
precision highp int;
)";

// The flat ones are the fields of DrawList::Paint, in order.
constexpr std::string_view kVaryings = R"(
VARYING vec2 pixel, uv, inShape;
VARYING vec4 color;
flat VARYING vec4 header, clipCorners, roundClip, roundClipRadii, shape, radii, sector, uvCorners;
)";

// A paint takes eight texels, so paint 130 lies in row 1 and its field 3 in column 2 * 8 + 3 = 19.
// Its index arrives as a float, exact for whole numbers up to 2^24. `highp` is spelled out because
// a sampler2D defaults to `lowp`, and texelFetch keeps filtering from blending neighbouring
// fields. Positions are in pixels of the target: x = 600 of 800 becomes 0.5.
constexpr std::string_view kVertexBody = R"(
layout(location = 0) in vec2 vertexPosition;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec2 vertexInShape;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in float vertexPaint;
uniform highp sampler2D paints;
uniform vec2 targetSize;

vec4 PaintField(int field) {
  int paint = int(vertexPaint);
  return texelFetch(paints, ivec2(paint % kPaintsPerRow * 8 + field, paint / kPaintsPerRow), 0);
}

void main() {
  pixel = vertexPosition;
  uv = vertexUv;
  inShape = vertexInShape;
  color = vertexColor;
  header = PaintField(0);
  clipCorners = PaintField(1);
  roundClip = PaintField(2);
  roundClipRadii = PaintField(3);
  shape = PaintField(4);
  radii = PaintField(5);
  sector = PaintField(6);
  uvCorners = PaintField(7);
  gl_Position = vec4(vertexPosition / targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures and the result have premultiplied alpha.
constexpr std::string_view kFragmentBody = R"(
const int kTextured = 1, kShaped = 2, kRoundClipped = 4, kSector = 8, kRoundCaps = 16, kAdditive = 32, kDissolve = 64,
          kShine = 128, kBlur = 256, kGrey = 512, kAlphaTested = 1024, kManyTextures = 2048;
#define HAS(feature) ((kVariant & feature) != 0 && (int(header.x) & feature) != 0)

uniform sampler2D textures[4];
uniform vec2 targetSize;
out vec4 result;

vec4 Texel() {
  const float kSharpening = -0.4;
  vec2 at = clamp(uv, uvCorners.xy, uvCorners.zw);
  if ((kVariant & kManyTextures) == 0 || header.y < 0.5) return texture(textures[0], at, kSharpening);
  if (header.y < 1.5) return texture(textures[1], at, kSharpening);
  if (header.y < 2.5) return texture(textures[2], at, kSharpening);
  return texture(textures[3], at, kSharpening);
}

// The signed distance to a rounded rectangle about the origin.
float BoxDistance(vec2 point, vec2 halfSize, vec4 corners) {
  vec2 side = point.y > 0.0 ? corners.xy : corners.wz;
  float radius = point.x > 0.0 ? side.y : side.x;
  vec2 beyond = abs(point) - halfSize + radius;
  return min(max(beyond.x, beyond.y), 0.0) + length(max(beyond, 0.0)) - radius;
}

float CutToSector(float gap) {
  // Turned so that the sector opens upwards, and folded along its middle.
  vec2 point = vec2(abs(inShape.x * sector.y - inShape.y * sector.x), dot(inShape, sector.xy));
  vec2 edge = sector.zw;
  float side = point.x * edge.y - point.y * edge.x;
  if (HAS(kRoundCaps)) {
    float capRadius = shape.z / 2.0;
    return side > 0.0 ? length(point - edge * (min(shape.x, shape.y) - capRadius)) - capRadius : gap;
  }
  return max(gap, length(point - edge * max(dot(point, edge), 0.0)) * sign(side));
}

float ShapeCoverage() {
  float gap = BoxDistance(inShape, shape.xy, radii);
  float thickness = shape.z, softness = shape.w;
  // A band thinner than a pixel is drawn a pixel wide, and fainter.
  float halfBand = max(thickness, 1.0) / 2.0;
  if (thickness > 0.0) gap = abs(gap + halfBand) - halfBand;
  if (HAS(kSector)) gap = CutToSector(gap);
  float ramp = clamp(0.5 - gap / max(2.0 * softness, 1.0), 0.0, 1.0);
  if (softness > 0.5) ramp = ramp * ramp * ramp * (ramp * (ramp * 6.0 - 15.0) + 10.0);
  return thickness > 0.0 ? ramp * min(thickness, 1.0) : ramp;
}

float Hash(vec2 cell) {
  vec3 mixed = fract(cell.xyx * 0.1031);
  mixed += dot(mixed, mixed.yzx + 33.33);
  return fract((mixed.x + mixed.y) * mixed.z);
}

float Noise(vec2 point) {
  vec2 cell = floor(point), blend = smoothstep(0.0, 1.0, fract(point));
  return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), blend.x),
             mix(Hash(cell + vec2(0, 1)), Hash(cell + vec2(1, 1)), blend.x), blend.y);
}

vec4 WithMaterial(vec4 paint) {
  float amount = header.z;
  if (HAS(kGrey)) paint.rgb = vec3(dot(paint.rgb, vec3(0.299, 0.587, 0.114)));
  if (HAS(kShine)) {
    float along = dot(inShape / shape.xy, vec2(0.4, -0.15));
    paint.rgb = mix(paint.rgb, vec3(paint.a), 0.7 * (1.0 - smoothstep(0.0, 0.2, abs(along - (amount - 0.5) * 1.5))));
  }
  if (HAS(kDissolve)) {
    vec2 at = inShape / max(shape.x, shape.y) + 9.0;
    float height = Noise(at * 4.0) * 0.65 + Noise(at * 11.0) * 0.35;
    paint *= smoothstep(0.0, 0.06, height + 0.06 - amount * 1.06);
  }
  if (HAS(kBlur)) paint += vec4(texture(textures[0], pixel / targetSize).rgb, 1.0) * (amount - paint.a);
  if (HAS(kAdditive)) paint.a = 0.0;
  return paint;
}

void main() {
  vec4 paint = vec4(color.rgb * color.a, color.a);
  if (HAS(kTextured)) paint *= Texel();
  paint = WithMaterial(paint);

  vec2 inside = step(clipCorners.xy, pixel) * step(pixel, clipCorners.zw);
  float coverage = inside.x * inside.y;
  if (HAS(kShaped)) coverage *= ShapeCoverage();
  if (HAS(kRoundClipped)) {
    coverage *= clamp(0.5 - BoxDistance((pixel - roundClip.xy) * vec2(1, -1), roundClip.zw, roundClipRadii), 0.0, 1.0);
  }
  result = paint * coverage;
  if (HAS(kAlphaTested) && result.a <= 0.4 * color.a) discard;
}
)";

}  // namespace

// A software rasteriser builds each program anew for each screen's first use of it, 50 to 130 ms a program when its
// disk cache lacks it, so there are few: those that home draws with serve every game. Every pixel pays for the
// features of its program, so plain shapes keep one of their own, and a texture is read through the program that
// reads any slot, whose slots always hold the same kinds. That one also has the cheap effects, whose cost a texture
// read outweighs: a program of its own for textures without them held a megabyte and a build more.
namespace {

// Leaves out kBlur and kAlphaTested. By the bit values written in the fragment shader the set is
// 4095 - 256 - 1024 = 2815. Textured draws pay for whatever is added here, since no cheaper set
// has kTextured.
constexpr unsigned kUsual = DrawList::kTextured | DrawList::kManyTextures | DrawList::kShaped |
                            DrawList::kRoundClipped | DrawList::kSector | DrawList::kRoundCaps | DrawList::kAdditive |
                            DrawList::kDissolve | DrawList::kShine | DrawList::kGrey;

}  // namespace

unsigned UsualVariant() { return kUsual; }

// Gives the first set that contains all the requested bits, so the order of the list matters:
// kUsual contains kShaped and would hide it if it came earlier. kShaped alone gets the middle set;
// with kRoundClipped it gets kUsual.
unsigned VariantFor(unsigned features) {
  constexpr unsigned kCheapestFirst[] = {0, DrawList::kShaped, kUsual};
  for (const unsigned variant : kCheapestFirst) {
    if ((features & ~variant) == 0) return variant;
  }
  // All bits up to and including kManyTextures, which is 4095 when that is 2048 as in the shader.
  // A feature with a higher bit would be missing even from this set.
  return DrawList::kManyTextures * 2 - 1;
}

std::string VertexSource() {
  return fmt::format("{}#define VARYING out\nconst int kPaintsPerRow = {};{}{}", kPreamble, kPaintsPerRow, kVaryings,
                     kVertexBody);
}

// `kVariant` becomes a constant, so HAS is false at compile time for a feature outside it. The
// shader text spells out the feature bits as numbers, which have to equal those of DrawList. Texel
// differs from HAS: it tests kManyTextures in the variant alone, and `header.y` then picks the
// slot.
std::string FragmentSource(unsigned variant) {
  return fmt::format("{}#define VARYING in\nconst int kVariant = {};{}{}", kPreamble, variant, kVaryings,
                     kFragmentBody);
}

}  // namespace Shaders
