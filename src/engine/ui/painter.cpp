#include "engine/ui/painter.h"

#include "engine/media/picture_thread.h"
#include "engine/scene/scene.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/screen.h"

namespace {

/// The pictures never drawn before that a frame draws before the others wait for the next. Each costs packing into
/// an atlas or sending to the graphics card, once it has been loaded aside, and a large one costs as much as several:
/// what it sends counts once for every so many pixels, its shrunk copy for the sheet if it has one, so that a frame
/// that draws a banner draws few others. Home's first screen, some twenty icons and covers, so comes whole in one
/// frame, which waits for them to load (`Display::AwaitPictures`).
constexpr int kNewPicturesPerFrame = 24;
constexpr int kPixelsOfAPicture = 256 * 256;
/// Pictures in sight load aside no faster than they are drawn, so that no more than this many wait in memory, loading
/// or loaded, for their turn: a screen full of them would otherwise hold them all at once. One that goes to the sheet
/// waits as its shrunk copy alone, so home's first screen loads at once, six for each picture thread: with two for
/// each, it showed its last two frames, some 40 ms, later, and held no less at its peak.
constexpr int kMostPicturesWaiting = 6 * PictureThread::kSideBySide;

int WeightOf(const PlacedGraphic& placed) {
  int weight = 0;
  for (const Mesh::Part& part : placed.graphic->GetMesh().parts) {
    if (!part.texture || part.texture->IsShown() || part.texture->IsChanging()) continue;
    const glm::ivec2 sent = part.texture->SizeToSend();
    weight += std::max(sent.x * sent.y / kPixelsOfAPicture, 1);
  }
  return std::max(weight, 1);
}

/// An atlas that is written to, as the glyphs' is, never waits: a new one would hide every text drawn from it.
bool HasNewPicture(const PlacedGraphic& placed) {
  return std::ranges::any_of(placed.graphic->GetMesh().parts, [](const Mesh::Part& part) {
    return part.texture && !part.texture->IsShown() && !part.texture->IsChanging();
  });
}

/// What the whole of a part's texture spans as drawn, in pixels, as the draw list reckons it from the part's corners;
/// nothing for a part whose texture coordinates span nothing.
Vec2 DrawnTextureSize(const Mesh& mesh, size_t part, const Mat4& matrix, Vec2 pixelsPerUnit) {
  Vec2 corner(INFINITY), farCorner(-INFINITY), uvCorner(INFINITY), uvFarCorner(-INFINITY);
  for (int i = mesh.parts[part].firstVertex, end = mesh.EndVertex(part); i < end; ++i) {
    const Vertex& vertex = mesh.vertices[i];
    corner = glm::min(corner, vertex.position);
    farCorner = glm::max(farCorner, vertex.position);
    uvCorner = glm::min(uvCorner, vertex.uv);
    uvFarCorner = glm::max(uvFarCorner, vertex.uv);
  }
  const Vec2 uvSpan = uvFarCorner - uvCorner;
  if (!(uvSpan.x > 0 && uvSpan.y > 0)) return Vec2(0);
  return TransformedBounds(matrix, Rect::FromCorners(corner, farCorner)).Size() * pixelsPerUnit / uvSpan;
}

bool Covers(const Rect& outer, const Rect& inner) {
  constexpr float kRoundingError = 0.01f;
  return outer.Expanded(kRoundingError).Contains(inner.Min()) && outer.Expanded(kRoundingError).Contains(inner.Max());
}

/// Whether nothing drawn before it can be seen, as with the backdrop of a screen that lies over another.
bool HidesAll(const PlacedGraphic& placed, const Rect& view) {
  Graphic& graphic = *placed.graphic;
  const Mat4& matrix = graphic.Host()->WorldMatrix();
  if (!Covers(placed.clip.rect, view) || !Covers(TransformedBounds(matrix, graphic.DrawnBounds()), view)) return false;
  const std::optional<Shape> silhouette = graphic.Silhouette();
  return silhouette && silhouette->radii == Vec4(0) && Covers(TransformedBounds(matrix, silhouette->rect), view) &&
         IsUpright(matrix) && placed.alpha * graphic.Tint().a == 1 && graphic.GetMaterial() == Material::Normal &&
         placed.stencil == PlacedGraphic::kNoStencil && placed.clip.radii == Vec4(0) &&
         std::ranges::all_of(graphic.GetMesh().vertices, [](const Vertex& vertex) { return vertex.color.a >= 1; });
}

}  // namespace

const DrawList& Painter::Paint(const SceneObject& root, const Rect& view, glm::ivec2 size) {
  return Paint(root, view, size, false, false);
}

const DrawList& Painter::Paint(const SceneObject& root, const Rect& view, glm::ivec2 size, bool spreadsPictures,
                               bool spreadsGlyphs, bool withDevice) {
  scene.CollectForDrawing(root, view, withDevice);
  const std::span<const PlacedGraphic> graphics = scene.Graphics();
  size_t first = graphics.size();
  while (first > 0 && !HidesAll(graphics[--first], view)) continue;

  list.Begin(view, size);
  pixelsPerUnit = Vec2(size) / view.Size();
  pushedStencils.clear();
  newPictures = 0;
  newGlyphs = 0;
  picturesWaiting = 0;
  isPartial = false;
  hasLeftOut = false;
  awaitsLoading = false;
  const std::span<const PlacedGraphic> drawn = graphics.subspan(first);
  FindHiding(drawn, spreadsPictures);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const PlacedGraphic& placed = drawn[i];
    // Before the pictures, which build the mesh and so its glyphs.
    if (spreadsGlyphs && PostponesGlyphs(placed, view)) continue;
    const bool isNew = spreadsPictures && HasNewPicture(placed);
    if (isNew && Postpones(placed, view)) continue;
    EnterStencil(placed.stencil);
    const auto [from, to] = hiddenBy[i];
    Add(placed, StencilUse::None, std::span(hidingBoxes).subspan(from, to - from));
  }
  return list;
}

// A software rasteriser shades every pixel of every triangle: text under a page that slides over it would be shaded
// with the most costly program, and then hidden. A blur reads what lies under it as drawn so far, so what is drawn
// after one hides nothing that comes before it.
void Painter::FindHiding(std::span<const PlacedGraphic> graphics, bool spreadsPictures) {
  // Large enough to hide much, and few enough that each triangle is soon checked against them: a shelf shows a dozen
  // covers.
  constexpr float kSmallestHidingArea = 64 * 64;
  constexpr size_t kMostHiding = 16;
  hidingBoxes.clear();
  hiddenBy.resize(graphics.size());
  size_t from = 0;
  for (size_t i = graphics.size(); i-- > 0;) {
    hiddenBy[i] = {from, hidingBoxes.size()};
    const PlacedGraphic& placed = graphics[i];
    if (placed.graphic->GetMaterial() == Material::Blur) {
      from = hidingBoxes.size();
      continue;
    }
    // One that may wait for its picture or its glyphs may not be drawn, and asking for its mesh would make them.
    if (placed.stencil != PlacedGraphic::kNoStencil || hidingBoxes.size() - from >= kMostHiding ||
        placed.graphic->NewGlyphs() > 0 || (spreadsPictures && HasNewPicture(placed))) {
      continue;
    }
    const std::optional<PixelBox> box = list.OpaqueBoxOf(placed.graphic->GetMesh(), StateOf(placed, StencilUse::None));
    const Vec2 size = box ? box->max - box->min : Vec2(0);
    if (size.x * size.y >= kSmallestHidingArea) hidingBoxes.push_back(*box);
  }
}

const DrawList& Painter::PaintScreen(bool isWhole, bool hasEveryText) {
  return Paint(*Scene::Current().Root(), {0, 0, Screen::Width(), Screen::Height()}, Screen::PixelSize(), !isWhole,
               !isWhole && !hasEveryText);
}

const DrawList& Painter::PaintApp() {
  return Paint(*Scene::Current().Root(), {0, 0, Screen::Width(), Screen::Height()}, Screen::PixelSize(), false, false,
               false);
}

bool Painter::PostponesGlyphs(const PlacedGraphic& placed, const Rect& view) {
  Graphic& graphic = *placed.graphic;
  const int glyphs = graphic.NewGlyphs();
  if (glyphs == 0) return false;
  // What no one sees waits for nothing and holds up nothing.
  const Rect bounds = TransformedBounds(graphic.Host()->WorldMatrix(), graphic.DrawnBounds());
  if (!bounds.Overlaps(placed.clip.rect.Intersection(view))) return true;
  // A text that needs more than a frame's share comes alone in its frame.
  if (newGlyphs == 0 || newGlyphs + glyphs <= GlyphAtlas::kNewGlyphsAFrame) {
    newGlyphs += glyphs;
    return false;
  }
  isPartial = true;
  hasLeftOut = true;
  return true;
}

bool Painter::Postpones(const PlacedGraphic& placed, const Rect& view) {
  Graphic& graphic = *placed.graphic;
  const Rect bounds = TransformedBounds(graphic.Host()->WorldMatrix(), graphic.DrawnBounds());
  if (!bounds.Overlaps(placed.clip.rect.Intersection(view))) return true;
  // One that is still loading on a picture thread waits for it, and holds up no other.
  bool isLoaded = true;
  int waiting = 0;
  const Mesh& mesh = graphic.GetMesh();
  for (size_t part = 0; part < mesh.parts.size(); ++part) {
    Texture* texture = mesh.parts[part].texture.get();
    if (!texture || texture->IsShown()) continue;
    ++waiting;
    if (texture->IsInMemory()) continue;
    isLoaded = false;
    if (texture->IsLoadingAside() || picturesWaiting < kMostPicturesWaiting) {
      texture->LoadAside(DrawnTextureSize(mesh, part, graphic.Host()->WorldMatrix(), pixelsPerUnit));
    }
  }
  const int weight = isLoaded ? WeightOf(placed) : 0;
  if (isLoaded && (newPictures == 0 || newPictures + weight <= kNewPicturesPerFrame)) {
    newPictures += weight;
    return false;
  }
  picturesWaiting += waiting;
  isPartial = isPartial || isLoaded;
  awaitsLoading = awaitsLoading || !isLoaded;
  hasLeftOut = true;
  return true;
}

DrawState Painter::StateOf(const PlacedGraphic& placed, StencilUse use) const {
  Graphic& graphic = *placed.graphic;
  DrawState state{.matrix = graphic.Host()->WorldMatrix(),
                  .clip = placed.clip,
                  .stencilUse = use,
                  .stencilDepth = static_cast<int>(pushedStencils.size())};
  if (use == StencilUse::None) {
    state.tint = graphic.Tint().WithAlpha(graphic.Tint().a * placed.alpha);
    state.material = graphic.GetMaterial();
    state.materialAmount = graphic.MaterialAmount();
  }
  return state;
}

void Painter::Add(const PlacedGraphic& placed, StencilUse use, std::span<const PixelBox> hiddenBy) {
  for (const Mesh::Part& part : placed.graphic->GetMesh().parts) {
    if (part.texture) part.texture->MarkShown();
  }
  DrawState state = StateOf(placed, use);
  state.hiddenBy = hiddenBy;
  list.Add(placed.graphic->GetMesh(), state);
}

void Painter::EnterStencil(int stencil) {
  const auto innermost = [this] { return pushedStencils.empty() ? PlacedGraphic::kNoStencil : pushedStencils.back(); };
  const bool isPushed = stencil == PlacedGraphic::kNoStencil || std::ranges::count(pushedStencils, stencil) > 0;
  if (!isPushed) {
    const PlacedGraphic& mask = scene.Stencils()[stencil];
    EnterStencil(mask.stencil);
    Add(mask, StencilUse::Push);
    pushedStencils.push_back(stencil);
  }
  for (; innermost() != stencil; pushedStencils.pop_back()) Add(scene.Stencils()[innermost()], StencilUse::Pop);
}
