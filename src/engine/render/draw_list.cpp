#include "engine/render/draw_list.h"

#include <cstring>
#include <numbers>
#include <optional>

#include "engine/render/shaders.h"

namespace {

using PixelVertex = DrawList::PixelVertex;

// Without a graphics card every pixel pays for every feature of its batch, so large areas get batches of their own,
// as long as there are few batches.
constexpr float kLargeArea = 24'000;
constexpr size_t kMostBatchesToSplit = 28;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Four corners in the order of `Mesh::AddQuad`.
bool IsUprightRectangle(std::span<const Vertex> corners) {
  return corners[0].position.x == corners[1].position.x && corners[1].position.y == corners[2].position.y &&
         corners[2].position.x == corners[3].position.x && corners[3].position.y == corners[0].position.y;
}

bool IsPlainQuad(const Mesh& mesh, size_t part) {
  const Mesh::Part& run = mesh.parts[part];
  if (run.texture || run.shape || mesh.EndVertex(part) - run.firstVertex != 4) return false;
  return IsUprightRectangle(std::span(mesh.vertices).subspan(run.firstVertex, 4));
}

/// As are the many graphics that are only there to be tapped.
bool IsTransparent(const Mesh& mesh, size_t part) {
  return std::all_of(mesh.vertices.begin() + mesh.parts[part].firstVertex, mesh.vertices.begin() + mesh.EndVertex(part),
                     [](const Vertex& vertex) { return vertex.color.a <= 0; });
}

/// In pixels: a plain quad thinner than this is widened to whole pixels.
constexpr float kThinnestSteadyLine = 4;

/// Whether the part, drawn so, hides all that lies under it where its shape is whole: an upright quad of one colour or
/// of an opaque picture, opaque, that no rounded clip smooths, and if plain, wide enough that no widening moves it.
/// `pixelsOf` takes its corners to pixels.
template <typename ToPixels>
bool IsDrawnOpaque(const Mesh& mesh, size_t part, const DrawState& state, const ToPixels& pixelsOf) {
  if (part >= mesh.parts.size() || state.tint.a < 1 || !IsUpright(state.matrix) || state.material != Material::Normal ||
      state.stencilUse != StencilUse::None || state.clip.radii != Vec4(0)) {
    return false;
  }
  const Mesh::Part& run = mesh.parts[part];
  if (mesh.EndVertex(part) - run.firstVertex != 4) return false;
  const std::span corners(mesh.vertices.begin() + run.firstVertex, 4);
  if (!std::ranges::all_of(corners, [](const Vertex& corner) { return corner.color.a >= 1; })) return false;
  if (run.texture && !run.texture->IsOpaque()) return false;
  if (run.shape) return run.shape->thickness <= 0 && run.shape->softness <= 0 && run.shape->arcSweep >= 1;
  if (run.texture) return IsUprightRectangle(corners);
  const Vec2 size = glm::abs(pixelsOf(corners[2].position) - pixelsOf(corners[0].position));
  return IsPlainQuad(mesh, part) && size.x >= kThinnestSteadyLine && size.y >= kThinnestSteadyLine;
}

/// Keeps a hairline from falling between two rows of pixels, or from flickering as it scrolls.
void WidenHairline(std::span<PixelVertex> quad, Vec2& min, Vec2& max) {
  for (int axis = 0; axis < 2; ++axis) {
    const float length = max[axis] - min[axis];
    if (length >= kThinnestSteadyLine || length <= 0) continue;
    const float from = std::round(min[axis]), to = from + std::max(std::round(length), 1.f);
    for (PixelVertex& vertex : quad) vertex.position[axis] = vertex.position[axis] == min[axis] ? from : to;
    min[axis] = from;
    max[axis] = to;
  }
}

/// The pixels a texel takes along the more stretched of the texture's axes.
float PixelsPerTexel(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, Vec2 textureSize) {
  const Vec2 abTexels = (b.uv - a.uv) * textureSize, acTexels = (c.uv - a.uv) * textureSize;
  const Vec2 ab = b.position - a.position, ac = c.position - a.position;
  const float texelArea = std::abs(Cross(abTexels, acTexels));
  if (texelArea == 0) return 1;
  return std::max(glm::length(ab * acTexels.y - ac * abTexels.y), glm::length(ac * abTexels.x - ab * acTexels.x)) /
         texelArea;
}

/// Whether the box from `min` to `max` reaches into the one from `low` to `high`.
bool IsWithin(Vec2 min, Vec2 max, Vec2 low, Vec2 high) {
  return max.x > low.x && max.y > low.y && min.x < high.x && min.y < high.y;
}

/// Cuts an upright rectangle of four corners down to the box from `low` to `high`, where what its corners carry varies
/// evenly across it, so that each pixel left is drawn as before. `min` and `max` follow. False if it cannot be cut so.
bool CutRectangle(std::span<PixelVertex> corners, Vec2 low, Vec2 high, Vec2& min, Vec2& max) {
  const Vec2 from = glm::max(min, low), to = glm::min(max, high), size = max - min;
  if (from == min && to == max) return true;
  if (size.x <= 0 || size.y <= 0) return false;
  const auto cornerAt = [&](float x, float y) -> std::optional<PixelVertex> {
    for (const PixelVertex& corner : corners) {
      if (corner.position == Vec2(x, y)) return corner;
    }
    return std::nullopt;
  };
  const std::optional<PixelVertex> topLeft = cornerAt(min.x, min.y), topRight = cornerAt(max.x, min.y),
                                   bottomLeft = cornerAt(min.x, max.y), bottomRight = cornerAt(max.x, max.y);
  if (!topLeft || !topRight || !bottomLeft || !bottomRight) return false;
  constexpr float kEven = 1e-4f;
  const auto isEven = [&](Vec2 PixelVertex::* field) {
    const Vec2 across = *topLeft.*field + *bottomRight.*field - *topRight.*field - *bottomLeft.*field;
    return glm::all(glm::lessThan(glm::abs(across), Vec2(kEven)));
  };
  const bool isOneColor = std::ranges::all_of(corners, [&](const PixelVertex& corner) {
    return corner.color == topLeft->color && corner.paint == topLeft->paint;
  });
  if (!isOneColor || !isEven(&PixelVertex::uv) || !isEven(&PixelVertex::inShape)) return false;
  const auto evenAt = [&](Vec2 PixelVertex::* field, Vec2 at) {
    const Vec2 along = (at - min) / size;
    return *topLeft.*field + (*topRight.*field - *topLeft.*field) * along.x +
           (*bottomLeft.*field - *topLeft.*field) * along.y;
  };
  for (PixelVertex& corner : corners) {
    const Vec2 at(corner.position.x == min.x ? from.x : to.x, corner.position.y == min.y ? from.y : to.y);
    corner = {at, evenAt(&PixelVertex::uv, at), evenAt(&PixelVertex::inShape, at), topLeft->color, topLeft->paint};
  }
  min = from;
  max = to;
  return true;
}

unsigned DescribeShape(const Shape& shape, float scale, DrawList::Paint& paint) {
  paint.radii = shape.radii * scale;
  paint.thickness = shape.thickness * scale;
  paint.softness = shape.softness * scale;
  if (shape.arcSweep >= 1) return DrawList::kShaped;
  const float half = shape.arcSweep * std::numbers::pi_v<float>;
  const float middle = shape.arcStart * 2 * std::numbers::pi_v<float> + half;
  paint.sector = {std::cos(middle), std::sin(middle), std::sin(half), std::cos(half)};
  return DrawList::kShaped | DrawList::kSector | (shape.hasRoundCaps && shape.thickness > 0 ? DrawList::kRoundCaps : 0);
}

unsigned FeatureOf(Material material) {
  switch (material) {
    case Material::Additive: return DrawList::kAdditive;
    case Material::Dissolve: return DrawList::kDissolve;
    case Material::Shine: return DrawList::kShine;
    case Material::Blur: return DrawList::kBlur;
    case Material::Grey: return DrawList::kGrey;
    default: return 0;
  }
}

/// Where a texture goes in a batch of several. A software rasteriser builds a program for each set of kinds of texture
/// (their format, levels and sides) in the slots; kept each to a slot of its own kind, the kinds make the same set
/// whatever order a screen's textures come in, and a batch that would need another slot of a kind splits instead. The
/// renderer binds a spare of the slot's kind where a batch leaves one empty.
using Slots = std::array<TexturePtr, DrawList::kTexturesPerBatch>;
constexpr int kSheetSlot = DrawList::kSheetSlot, kGlyphSlot = DrawList::kGlyphSlot,
              kPictureSlot = DrawList::kPictureSlot;

int SlotOfKind(const Texture& texture) {
  if (texture.GetFormat() == Texture::Format::Alpha) return kGlyphSlot;
  return texture.IsBlank() ? kSheetSlot : kPictureSlot;
}

/// The first free slot of the texture's kind, or the number of slots.
int FreeSlotOfKind(const Slots& slots, const Texture& texture) {
  for (int slot = 0; slot < DrawList::kTexturesPerBatch; ++slot) {
    if (!slots[slot] && DrawList::kKindOfSlot[slot] == SlotOfKind(texture)) return slot;
  }
  return DrawList::kTexturesPerBatch;
}

/// The textures each in a slot of its kind: a lone one is kept in the first slot, which the plain program reads.
Slots ArrangedByKind(const Slots& slots) {
  Slots arranged;
  for (const TexturePtr& held : slots) {
    if (held) arranged.at(FreeSlotOfKind(arranged, *held)) = held;
  }
  return arranged;
}

/// Pictures drawn on their own come in too many kinds to mix, so a batch holds one of them, in its slot.
bool HasRoomFor(const DrawList::Batch& batch, const TexturePtr& texture) {
  if (std::ranges::find(batch.textures, texture) != batch.textures.end()) return true;
  return FreeSlotOfKind(ArrangedByKind(batch.textures), *texture) < DrawList::kTexturesPerBatch;
}

/// Whether drawing the texture in the batch makes it one of several textures.
bool AddsTexture(const DrawList::Batch& batch, const TexturePtr& texture) {
  return std::ranges::any_of(batch.textures, [&](const TexturePtr& held) { return held && held != texture; });
}

}  // namespace

void DrawList::Begin(const Rect& newView, glm::ivec2 newSize) {
  view = newView;
  size = newSize;
  pixelsPerUnit = Vec2(size) / view.Size();
  vertices.clear();
  indices.clear();
  paints.clear();
  batches.clear();
  onSheet.clear();
  drawnScales.clear();
  atlas.RecycleIfFull();
}

double DrawList::ShadedPixels() const {
  // Each triangle's area within the target: its corners kept to the target cut a quad's two triangles exactly.
  const auto within = [&](uint32_t index) { return glm::clamp(vertices[index].position, Vec2(0), Vec2(size)); };
  double pixels = 0;
  for (size_t first = 0; first + 2 < indices.size(); first += 3) {
    const Vec2 a = within(indices[first]), b = within(indices[first + 1]), c = within(indices[first + 2]);
    pixels += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return pixels;
}

float DrawList::DrawnScale(const Texture& texture) const {
  const auto found = drawnScales.find(&texture);
  return found == drawnScales.end() ? 0 : found->second;
}

namespace {

template <class T>
bool IsSame(const T& one, const T& other) {
  return std::memcmp(&one, &other, sizeof(T)) == 0;
}

}  // namespace

std::vector<DrawList::Drawn::Call> DrawList::Calls() const {
  std::vector<Drawn::Call> calls;
  for (const Batch& batch : batches) {
    Drawn::Call& call = calls.emplace_back(Drawn::Call{batch.firstIndex,
                                                       batch.indexCount,
                                                       batch.firstPaint,
                                                       batch.features,
                                                       {},
                                                       batch.stencilUse,
                                                       batch.stencilDepth});
    for (int slot = 0; slot < kTexturesPerBatch; ++slot) call.textures[slot] = batch.textures[slot].get();
  }
  return calls;
}

DrawList::Drawn DrawList::Record() const { return {size, vertices, indices, paints, Calls()}; }

PixelRect DrawList::ChangedSince(const Drawn& earlier) const {
  const PixelRect whole{0, 0, size.x, size.y};
  // A blur reads what lies around it as drawn so far, which a part drawn alone would not have.
  if (size != earlier.size || std::ranges::any_of(batches, [](const Batch& batch) { return batch.features & kBlur; })) {
    return whole;
  }
  const std::vector<Drawn::Call> calls = Calls();
  const auto isSameAt = [&](size_t i) {
    if (i >= vertices.size() || i >= earlier.vertices.size()) return false;
    const size_t paint = static_cast<size_t>(vertices[i].paint);
    return IsSame(vertices[i], earlier.vertices[i]) && paint < paints.size() && paint < earlier.paints.size() &&
           IsSame(paints[paint], earlier.paints[paint]);
  };
  // Which triangles are drawn again, by their first index in this list and in the earlier.
  std::vector<bool> isChanged(indices.size() / 3), wasChanged(earlier.indices.size() / 3);
  if (vertices.size() == earlier.vertices.size() && paints.size() == earlier.paints.size() &&
      indices == earlier.indices && calls == earlier.calls) {
    std::vector<bool> isSame(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) isSame[i] = isSameAt(i);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      isChanged[i / 3] = wasChanged[i / 3] = !(isSame[indices[i]] && isSame[indices[i + 1]] && isSame[indices[i + 2]]);
    }
  } else {
    // Something came or went, as a shape that shows or hides: all from the first vertex that differs on is drawn
    // again, where it is and where it was, if what comes before it is drawn as it was.
    size_t first = 0;
    while (isSameAt(first)) ++first;
    const auto keptOf = [first](const std::vector<uint32_t>& list) {
      size_t kept = 0;
      while (kept + 2 < list.size() && std::max({list[kept], list[kept + 1], list[kept + 2]}) < first) kept += 3;
      return kept;
    };
    const size_t kept = keptOf(indices);
    if (kept != keptOf(earlier.indices) ||
        !std::equal(indices.begin(), indices.begin() + kept, earlier.indices.begin())) {
      return whole;
    }
    // The calls that draw those triangles are the same, but for the last in both, which may draw more or fewer with
    // other features of the same program.
    const auto reachesOn = [kept](const Drawn::Call& one) {
      return one.firstIndex + one.indexCount >= static_cast<int>(kept);
    };
    for (size_t call = 0; call < calls.size() && calls[call].firstIndex < static_cast<int>(kept); ++call) {
      if (call >= earlier.calls.size()) return whole;
      Drawn::Call before = earlier.calls[call];
      const bool isLast = reachesOn(calls[call]) && reachesOn(before);
      if (isLast && Shaders::VariantFor(before.features) == Shaders::VariantFor(calls[call].features)) {
        before.indexCount = calls[call].indexCount;
        before.features = calls[call].features;
      }
      if (before != calls[call]) return whole;
    }
    // What follows the last triangle that differs, as a bar laid over a list, is drawn as it was, though at other
    // places in the lists.
    const auto callOf = [](const std::vector<Drawn::Call>& in, size_t index) {
      return *std::prev(std::ranges::upper_bound(in, static_cast<int>(index), {}, &Drawn::Call::firstIndex));
    };
    const auto isSameCorner = [&](size_t index, size_t earlierIndex) {
      const PixelVertex &now = vertices[indices[index]], &before = earlier.vertices[earlier.indices[earlierIndex]];
      return now.position == before.position && now.uv == before.uv && now.inShape == before.inShape &&
             now.color == before.color &&
             IsSame(paints[static_cast<size_t>(now.paint)], earlier.paints[static_cast<size_t>(before.paint)]);
    };
    const auto isDrawnAlike = [&](size_t index, size_t earlierIndex) {
      const Drawn::Call &now = callOf(calls, index), &before = callOf(earlier.calls, earlierIndex);
      return now.textures == before.textures && now.stencilUse == before.stencilUse &&
             now.stencilDepth == before.stencilDepth &&
             Shaders::VariantFor(now.features) == Shaders::VariantFor(before.features);
    };
    size_t keptAtEnd = 0;
    while (keptAtEnd + 3 <= indices.size() - kept && keptAtEnd + 3 <= earlier.indices.size() - kept) {
      const size_t triangle = indices.size() - keptAtEnd - 3, earlierTriangle = earlier.indices.size() - keptAtEnd - 3;
      const bool isSame = isDrawnAlike(triangle, earlierTriangle) && isSameCorner(triangle, earlierTriangle) &&
                          isSameCorner(triangle + 1, earlierTriangle + 1) &&
                          isSameCorner(triangle + 2, earlierTriangle + 2);
      if (!isSame) break;
      keptAtEnd += 3;
    }
    std::fill(isChanged.begin() + kept / 3, isChanged.end() - keptAtEnd / 3, true);
    std::fill(wasChanged.begin() + kept / 3, wasChanged.end() - keptAtEnd / 3, true);
  }
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  const auto take = [&](const std::vector<bool>& changed, std::span<const uint32_t> corners,
                        std::span<const PixelVertex> at) {
    for (size_t i = 0; i < changed.size(); ++i) {
      if (!changed[i]) continue;
      for (size_t corner = 3 * i; corner < 3 * i + 3; ++corner) {
        low = glm::min(low, at[corners[corner]].position);
        high = glm::max(high, at[corners[corner]].position);
      }
    }
  };
  take(isChanged, indices, vertices);
  take(wasChanged, earlier.indices, earlier.vertices);
  if (low.x > high.x) return {};
  // A pixel that a triangle's edge crosses is drawn, smoothed, on both sides.
  const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(low)) - 1, 0);
  const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(high)) + 1, size);
  if (to.x <= from.x || to.y <= from.y) return {};
  return {from.x, from.y, to.x - from.x, to.y - from.y};
}

void DrawList::Add(const Mesh& mesh, const DrawState& state) {
  if (mesh.IsEmpty()) return;
  const Placement placement = PlacementOf(mesh, state.matrix);
  const bool isSlanted = placement.xAxis.y != 0 || placement.yAxis.x != 0;
  if (isSlanted && mesh.parts.size() == 1 && IsPlainQuad(mesh, 0)) {
    Mesh smooth = mesh;
    smooth.Feather(1 / std::max(glm::length(placement.xAxis), glm::length(placement.yAxis)));
    return AddPart(smooth, 0, placement, state);
  }
  for (size_t part = 0; part < mesh.parts.size(); ++part) AddPart(mesh, part, placement, state);
}

std::optional<PixelBox> DrawList::OpaqueBoxOf(const Mesh& mesh, const DrawState& state) const {
  if (mesh.parts.empty() || state.stencilDepth > 0) return std::nullopt;
  const size_t last = mesh.parts.size() - 1;
  const Placement placement = PlacementOf(mesh, state.matrix);
  if (!IsDrawnOpaque(mesh, last, state, placement)) return std::nullopt;
  PixelBox box{Vec2(INFINITY), Vec2(-INFINITY)};
  for (int i = mesh.parts[last].firstVertex; i < mesh.EndVertex(last); ++i) {
    box.min = glm::min(box.min, placement(mesh.vertices[i].position));
    box.max = glm::max(box.max, placement(mesh.vertices[i].position));
  }
  // A rounded rectangle is whole within its corners.
  if (const std::optional<Shape>& shape = mesh.parts[last].shape) {
    const float radius = std::max({shape->radii.x, shape->radii.y, shape->radii.z, shape->radii.w});
    const Rect inner = shape->rect.Expanded(-radius);
    if (inner.IsEmpty()) return std::nullopt;
    const Vec2 one = placement(inner.Min()), other = placement(inner.Max());
    box.min = glm::max(box.min, glm::min(one, other));
    box.max = glm::min(box.max, glm::max(one, other));
  }
  if (state.clip.rect.width > 0 && state.clip.rect.height > 0) {
    const Vec4 clip = CornersInPixels(state.clip.rect);
    box.min = glm::max(box.min, Vec2(clip.x, clip.y));
    box.max = glm::min(box.max, Vec2(clip.z, clip.w));
  }
  // Its edges' pixels are only partly covered, but for those at the target's edges, beyond which nothing is drawn.
  for (int axis = 0; axis < 2; ++axis) {
    box.min[axis] = box.min[axis] <= 0 ? -INFINITY : box.min[axis] + 1;
    box.max[axis] = box.max[axis] >= static_cast<float>(size[axis]) ? INFINITY : box.max[axis] - 1;
  }
  if (!(box.min.x < box.max.x && box.min.y < box.max.y)) return std::nullopt;
  return box;
}

DrawList::Placement DrawList::PlacementOf(const Mesh& mesh, const Mat4& matrix) const {
  const Vec2 flipped(pixelsPerUnit.x, -pixelsPerUnit.y);
  Placement placement{Vec2(matrix[0]) * flipped, Vec2(matrix[1]) * flipped,
                      (Vec2(matrix[3]) - Vec2(view.x, view.Max().y)) * flipped};
  if (mesh.snapsToPixels && IsUpright(matrix) && matrix[0].x == 1 && matrix[1].y == 1) {
    placement.origin = glm::floor(placement.origin + 0.5f);
  }
  return placement;
}

Vec4 DrawList::CornersInPixels(const Rect& onCanvas) const {
  return {Vec2(onCanvas.x - view.x, view.Max().y - onCanvas.Max().y) * pixelsPerUnit,
          Vec2(onCanvas.Max().x - view.x, view.Max().y - onCanvas.y) * pixelsPerUnit};
}

void DrawList::AddPart(const Mesh& mesh, size_t part, const Placement& placement, const DrawState& state) {
  const Mesh::Part& run = mesh.parts[part];
  const std::span triangles(mesh.indices.begin() + run.firstIndex, mesh.indices.begin() + mesh.EndIndex(part));
  if (triangles.empty() || (run.texture && run.texture->Width() * run.texture->Height() == 0)) return;
  if (state.material != Material::Blur && IsTransparent(mesh, part)) return;
  if (run.isUnderNext && IsDrawnOpaque(mesh, part + 1, state, placement)) return;

  // Shine and dissolve are laid over the shape, or failing that over the whole mesh.
  const Rect frame = run.shape ? run.shape->rect : state.material != Material::Normal ? mesh.Bounds() : Rect{};
  const float scale = std::sqrt(std::abs(Cross(placement.xAxis, placement.yAxis)));
  const size_t base = vertices.size();
  Vec2 min(INFINITY), max(-INFINITY);
  for (int i = run.firstVertex, end = mesh.EndVertex(part); i < end; ++i) {
    const Vertex& vertex = mesh.vertices[i];
    const Vec2 position = placement(vertex.position);
    min = glm::min(min, position);
    max = glm::max(max, position);
    vertices.push_back({position, Vec2(vertex.uv.x, 1 - vertex.uv.y), (vertex.position - frame.Center()) * scale,
                        Pixel::From(vertex.color * state.tint), static_cast<float>(paints.size())});
  }
  const std::span added = std::span(vertices).subspan(base);
  if (IsPlainQuad(mesh, part) && IsUpright(state.matrix)) WidenHairline(added, min, max);
  // A software rasteriser shades every pixel of a triangle and only then applies the clip: what the clip hides is cut
  // away here, to a pixel beyond it, whose edge the shader still draws.
  const Vec4 clipCorners = CornersInPixels(state.clip.rect);
  const Vec2 clipMin = glm::floor(Vec2(clipCorners.x, clipCorners.y)) - 1.f;
  const Vec2 clipMax = glm::ceil(Vec2(clipCorners.z, clipCorners.w)) + 1.f;
  const bool isClipped = state.clip.rect.width > 0 && state.clip.rect.height > 0;
  if (isClipped && !IsWithin(min, max, clipMin, clipMax)) {
    vertices.resize(base);
    return;
  }
  if (isClipped && added.size() == 4 && triangles.size() == 6) CutRectangle(added, clipMin, clipMax, min, max);

  Paint& paint = paints.emplace_back();
  paint.halfSize = frame.Size() * scale / 2.f;
  paint.amount = state.material == Material::Blur ? state.tint.a : state.materialAmount;
  unsigned features = FeatureOf(state.material) | DescribeClip(state.clip, min, max, paint);
  if (run.shape) features |= DescribeShape(*run.shape, scale, paint);
  if (state.stencilUse != StencilUse::None) features |= kAlphaTested;
  TexturePtr texture;
  if (run.texture && state.material != Material::Blur) {
    const int first[] = {triangles[0] - run.firstVertex, triangles[1] - run.firstVertex,
                         triangles[2] - run.firstVertex};
    texture = MapTexture(run.texture, first, added, paint);
    features |= kTextured;
  }
  paint.features = features;

  const Vec2 covered = glm::max(glm::min(max, Vec2(size)) - glm::max(min, 0.f), 0.f);
  Batch& batch = BatchFor(texture, features, covered.x * covered.y, state);
  if (texture) paint.textureSlot = PlaceIn(batch, std::move(texture));
  KeepLoneTextureInItsSlot(batch);
  const size_t indicesBefore = indices.size();
  // A mask's triangles write the stencil, which what comes after reads.
  const bool isHideable = state.stencilUse == StencilUse::None && !state.hiddenBy.empty();
  // A rectangle that is mostly hidden, as a card's body under its picture, goes as the bands around what hides it.
  const bool isCut = isHideable && !texture && added.size() == 4 && triangles.size() == 6 &&
                     CutAroundHiding(base, min, max, state.hiddenBy);
  for (const size_t first : isCut ? std::span<const size_t>(pieces) : std::span(&base, 1)) {
    for (size_t corner = 0; corner + 2 < triangles.size(); corner += 3) {
      const auto at = [&](size_t i) { return first + triangles[corner + i] - run.firstVertex; };
      const Vec2 a = vertices[at(0)].position, b = vertices[at(1)].position, c = vertices[at(2)].position;
      const Vec2 from = glm::min(a, glm::min(b, c)), to = glm::max(a, glm::max(b, c));
      if (isClipped && !IsWithin(from, to, clipMin, clipMax)) continue;
      if (isHideable && std::ranges::any_of(state.hiddenBy, [&](const PixelBox& box) {
            return from.x >= box.min.x && from.y >= box.min.y && to.x <= box.max.x && to.y <= box.max.y;
          })) {
        continue;
      }
      for (size_t i = 0; i < 3; ++i) indices.push_back(at(i));
    }
  }
  batch.indexCount += indices.size() - indicesBefore;
}

bool DrawList::CutAroundHiding(size_t first, Vec2 min, Vec2 max, std::span<const PixelBox> hiddenBy) {
  // Worth the triangles of three more pieces.
  constexpr float kLeastHiddenShare = 0.5f;
  const auto hiddenArea = [&](const PixelBox& box) {
    const Vec2 size = glm::max(glm::min(max, box.max) - glm::max(min, box.min), 0.f);
    return size.x * size.y;
  };
  const auto most = std::ranges::max_element(hiddenBy, {}, hiddenArea);
  const Vec2 size = max - min;
  if (hiddenArea(*most) < kLeastHiddenShare * size.x * size.y) return false;
  const Vec2 low = glm::clamp(most->min, min, max), high = glm::clamp(most->max, min, max);
  const PixelBox bands[] = {{min, {max.x, low.y}},
                            {{min.x, high.y}, max},
                            {{min.x, low.y}, {low.x, high.y}},
                            {{high.x, low.y}, {max.x, high.y}}};
  const std::array<PixelVertex, 4> whole = {vertices[first], vertices[first + 1], vertices[first + 2],
                                            vertices[first + 3]};
  std::array<std::array<PixelVertex, 4>, std::size(bands)> cut;
  size_t count = 0;
  for (const PixelBox& band : bands) {
    if (!(band.min.x < band.max.x && band.min.y < band.max.y)) continue;
    cut[count] = whole;
    Vec2 pieceMin = min, pieceMax = max;
    // Where what the corners carry is not even, the whole is drawn.
    if (!CutRectangle(cut[count++], band.min, band.max, pieceMin, pieceMax)) return false;
  }
  // The whole's own corners are left unused.
  pieces.clear();
  for (const std::array<PixelVertex, 4>& piece : std::span(cut).first(count)) {
    pieces.push_back(vertices.size());
    vertices.insert(vertices.end(), piece.begin(), piece.end());
  }
  return true;
}

unsigned DrawList::DescribeClip(const Clip& clip, Vec2 min, Vec2 max, Paint& paint) const {
  paint.clipCorners = CornersInPixels(clip.rect);
  if (clip.radii == Vec4(0)) return 0;
  const Vec4 corners = CornersInPixels(clip.roundedRect), radii = clip.radii * pixelsPerUnit.x;
  const Vec2 from(corners.x, corners.y), to(corners.z, corners.w);
  const float largest = std::max({radii.x, radii.y, radii.z, radii.w});
  const auto clearsCorners = [&](int axis) {
    return min[axis] > from[axis] + largest && max[axis] < to[axis] - largest;
  };
  if (clearsCorners(0) || clearsCorners(1)) return 0;
  paint.roundClip = {(from + to) / 2.f, (to - from) / 2.f};
  paint.roundClipRadii = radii;
  return kRoundClipped;
}

TexturePtr DrawList::MapTexture(const TexturePtr& texture, std::span<const int> triangle, std::span<PixelVertex> added,
                                Paint& paint) {
  paint.uvCorners = {0, 0, 1, 1};
  const glm::ivec2 sizeBefore = atlas.Sheet() ? atlas.Sheet()->Size() : glm::ivec2(0);
  const float pixelsPerTexel =
      PixelsPerTexel(added[triangle[0]], added[triangle[1]], added[triangle[2]], texture->Size());
  const std::optional<PixelRect> area = atlas.Place(texture, pixelsPerTexel);
  if (!area) {
    float& largest = drawnScales[texture.get()];
    largest = std::max(largest, pixelsPerTexel);
    return texture;
  }

  const Vec2 sheet = atlas.Sheet()->Size(), corner(area->x, area->y), extent(area->width, area->height);
  if (sizeBefore != glm::ivec2(0) && Vec2(sizeBefore) != sheet) FollowGrownSheet(Vec2(sizeBefore) / sheet);
  for (PixelVertex& vertex : added) vertex.uv = (corner + vertex.uv * extent) / sheet;
  // Half a texel in, so that the neighbours never bleed through.
  paint.uvCorners = {(corner + 0.5f) / sheet, (corner + extent - 0.5f) / sheet};
  onSheet.push_back(
      {static_cast<size_t>(added.data() - vertices.data()), added.size(), static_cast<size_t>(&paint - paints.data())});
  return atlas.Sheet();
}

void DrawList::FollowGrownSheet(Vec2 shrink) {
  for (const OnSheet& part : onSheet) {
    for (PixelVertex& vertex : std::span(vertices).subspan(part.firstVertex, part.vertexCount)) vertex.uv *= shrink;
    paints[part.paint].uvCorners *= Vec4(shrink, shrink);
  }
}

DrawList::Batch& DrawList::BatchFor(const TexturePtr& texture, unsigned features, float area, const DrawState& state) {
  const auto canJoin = [&](const Batch& batch) {
    const bool isAnother = texture && AddsTexture(batch, texture);
    return batch.stencilUse == state.stencilUse && batch.stencilDepth == state.stencilDepth &&
           !((batch.features | features) & kBlur) && (!texture || HasRoomFor(batch, texture)) &&
           !IsWorthSplitting(batch, features | (isAnother ? kManyTextures : 0), area);
  };
  if (batches.empty() || !canJoin(batches.back())) {
    batches.push_back({.firstIndex = static_cast<int>(indices.size()),
                       .firstPaint = static_cast<int>(paints.size()) - 1,
                       .stencilUse = state.stencilUse,
                       .stencilDepth = state.stencilDepth});
  }
  Batch& batch = batches.back();
  batch.features |= features;
  batch.area += area;
  return batch;
}

int DrawList::PlaceIn(Batch& batch, TexturePtr texture) {
  if (const auto held = std::ranges::find(batch.textures, texture); held != batch.textures.end()) {
    return held - batch.textures.begin();
  }
  if (!AddsTexture(batch, texture)) {
    batch.textures[0] = std::move(texture);
    return 0;
  }
  // A second texture spreads the batch's over the slots of their kinds.
  Slots arranged = ArrangedByKind(batch.textures);
  const int placed = FreeSlotOfKind(arranged, *texture);
  arranged.at(placed) = std::move(texture);
  const auto slotIn = [&](const TexturePtr& wanted) {
    return static_cast<float>(std::ranges::find(arranged, wanted) - arranged.begin());
  };
  // The paints already in the batch follow their textures; the last is the one being placed.
  for (Paint& paint : std::span(paints).subspan(batch.firstPaint, paints.size() - 1 - batch.firstPaint)) {
    if (static_cast<int>(paint.features) & kTextured) {
      paint.textureSlot = slotIn(batch.textures[static_cast<int>(paint.textureSlot)]);
    }
  }
  batch.textures = std::move(arranged);
  batch.features |= kManyTextures;
  return placed;
}

// A batch of one texture that is drawn by the program that reads any slot has it in the slot of its kind, as among
// others, so that the program meets the same kinds in its slots.
void DrawList::KeepLoneTextureInItsSlot(Batch& batch) {
  const TexturePtr& lone = batch.textures[0];
  if (!lone || (batch.features & kManyTextures) || !(Shaders::VariantFor(batch.features) & kManyTextures)) return;
  const int slot = SlotOfKind(*lone);
  if (slot == 0) return;
  for (Paint& paint : std::span(paints).subspan(batch.firstPaint)) {
    if (static_cast<int>(paint.features) & kTextured) paint.textureSlot = static_cast<float>(slot);
  }
  batch.textures[slot] = std::exchange(batch.textures[0], nullptr);
}

bool DrawList::IsWorthSplitting(const Batch& batch, unsigned features, float area) const {
  const bool wouldSlowBatch = batch.area > kLargeArea && (features & ~batch.features);
  const bool wouldBeSlowed = area > kLargeArea && ((batch.features & ~features) || (features & kManyTextures));
  return batches.size() < kMostBatchesToSplit && (wouldSlowBatch || wouldBeSlowed);
}
