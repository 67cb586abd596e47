#pragma once

#include <array>
#include <unordered_map>

#include "engine/render/clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_atlas.h"

/// What a mesh does to the stencil. One that pushes or pops is not seen.
enum class StencilUse { None, Push, Pop };

/// How one mesh is drawn.
/// Pixels of a draw list's target, from `min` to `max`.
struct PixelBox {
  Vec2 min{0}, max{0};
};

struct DrawState {
  Mat4 matrix{1};
  Clip clip;
  Color tint;
  Material material = Material::Normal;
  float materialAmount = 0;
  StencilUse stencilUse = StencilUse::None;
  /// The number of stencil masks that are pushed.
  int stencilDepth = 0;
  /// What opaque quads drawn later fill: a triangle that lies within one of them is left out, as none of it shows.
  std::span<const PixelBox> hiddenBy;
};

/// A picture's worth of triangles in real pixels, in as few batches as their order allows. It needs no OpenGL.
class DrawList {
 public:
  static constexpr int kTexturesPerBatch = 4;
  /// Where each kind of texture goes in a batch of several: see `PlaceIn`. A second glyphs' page goes in the last.
  static constexpr int kSheetSlot = 0, kGlyphSlot = 1, kPictureSlot = 2, kSecondGlyphSlot = 3;
  /// The kind of texture that each slot holds, by the slot of that kind's first.
  static constexpr std::array<int, kTexturesPerBatch> kKindOfSlot = {kSheetSlot, kGlyphSlot, kPictureSlot, kGlyphSlot};

  /// What the shader has to do for some triangles. shaders.cpp knows these by number.
  enum Feature : unsigned {
    kTextured = 1,
    kShaped = 2,
    kRoundClipped = 4,
    kSector = 8,
    kRoundCaps = 16,
    kAdditive = 32,
    kDissolve = 64,
    kShine = 128,
    kBlur = 256,
    kGrey = 512,
    kAlphaTested = 1024,
    /// Of a batch: it has more than one texture.
    kManyTextures = 2048,
  };

  /// In pixels from the target's top left corner; `uv` likewise has its origin at the top left.
  struct PixelVertex {
    Vec2 position, uv;
    /// From the shape's centre, y up.
    Vec2 inShape;
    Pixel color;
    float paint;
  };

  /// What the triangles of one part of a mesh share. The vertex shader reads it from a texture, so that a change of
  /// shape, clip or material costs no draw call. Lengths are pixels.
  struct Paint {
    float features = 0, textureSlot = 0, amount = 0, unused = 0;
    Vec4 clipCorners{0};
    /// Centre and half size.
    Vec4 roundClip{0}, roundClipRadii{0};
    Vec2 halfSize{0};
    float thickness = 0, softness = 0;
    Vec4 radii{0};
    /// The sector's middle direction, and the sine and cosine of half its angle.
    Vec4 sector{0};
    Vec4 uvCorners{0};
  };

  /// One draw call.
  struct Batch {
    int firstIndex = 0, indexCount = 0;
    /// Its paints follow on from this one.
    int firstPaint = 0;
    unsigned features = 0;
    std::array<TexturePtr, kTexturesPerBatch> textures;
    StencilUse stencilUse = StencilUse::None;
    int stencilDepth = 0;
    /// The pixels that it covers, roughly.
    float area = 0;
  };

  /// Empties the list for a target of `size` pixels that shows `view` of the canvas.
  void Begin(const Rect& view, glm::ivec2 size);
  void Add(const Mesh& mesh, const DrawState& state);
  /// What the mesh's last part, drawn so, fills opaque in this list's pixels, with nothing of what lies under it
  /// showing, edges and all; none if it is not a plain opaque quad.
  std::optional<PixelBox> OpaqueBoxOf(const Mesh& mesh, const DrawState& state) const;

  glm::ivec2 Size() const { return size; }
  std::span<const PixelVertex> Vertices() const { return vertices; }
  std::span<const uint32_t> Indices() const { return indices; }
  std::span<const Paint> Paints() const { return paints; }
  std::span<const Batch> Batches() const { return batches; }
  /// The pixels that its triangles cover, each as often as it is drawn over: what a software rasteriser shades.
  double ShadedPixels() const;
  /// The most pixels a texel that the list draws a texture of its own at, as it is drawn largest; 0 if it draws none.
  float DrawnScale(const Texture& texture) const;

  /// What a list drew, kept to compare the next with. Its textures are only told apart, not held.
  struct Drawn {
    struct Call {
      int firstIndex = 0, indexCount = 0, firstPaint = 0;
      unsigned features = 0;
      std::array<const Texture*, kTexturesPerBatch> textures{};
      StencilUse stencilUse = StencilUse::None;
      int stencilDepth = 0;

      bool operator==(const Call&) const = default;
    };
    glm::ivec2 size{0};
    std::vector<PixelVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Paint> paints;
    std::vector<Call> calls;
  };
  Drawn Record() const;
  /// The pixels that this list draws otherwise than `earlier` did: around each triangle whose corners or paint moved
  /// or changed, where it was and where it is. The whole target unless the two differ in no more than that.
  PixelRect ChangedSince(const Drawn& earlier) const;

 private:
  /// From a mesh's space to pixels.
  struct Placement {
    Vec2 xAxis, yAxis, origin;

    Vec2 operator()(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
  };

  std::vector<Drawn::Call> Calls() const;
  void AddPart(const Mesh& mesh, size_t part, const Placement& placement, const DrawState& state);
  Placement PlacementOf(const Mesh& mesh, const Mat4& matrix) const;
  Vec4 CornersInPixels(const Rect& onCanvas) const;
  /// Whether the upright rectangle whose corners begin at `first`, from `min` to `max`, is mostly hidden by one of the
  /// boxes, and so cut into the pieces around it, whose first corners `pieces` then has.
  bool CutAroundHiding(size_t first, Vec2 min, Vec2 max, std::span<const PixelBox> hiddenBy);
  unsigned DescribeClip(const Clip& clip, Vec2 min, Vec2 max, Paint& paint) const;
  TexturePtr MapTexture(const TexturePtr& texture, std::span<const int> triangle, std::span<PixelVertex> added,
                        Paint& paint);
  /// Moves what this list has on the atlas's sheet to where it lies once the sheet has grown, to `shrink` times its
  /// width and height before.
  void FollowGrownSheet(Vec2 shrink);
  Batch& BatchFor(const TexturePtr& texture, unsigned features, float area, const DrawState& state);
  /// Puts the texture in the batch, and gives its slot.
  int PlaceIn(Batch& batch, TexturePtr texture);
  void KeepLoneTextureInItsSlot(Batch& batch);
  bool IsWorthSplitting(const Batch& batch, unsigned features, float area) const;

  Rect view;
  glm::ivec2 size{0};
  Vec2 pixelsPerUnit{1};
  std::vector<PixelVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Paint> paints;
  std::vector<Batch> batches;
  SpriteAtlas atlas;
  /// The vertices and paints of this list that lie on the sheet.
  struct OnSheet {
    size_t firstVertex, vertexCount, paint;
  };
  std::vector<OnSheet> onSheet;
  std::unordered_map<const Texture*, float> drawnScales;
  std::vector<size_t> pieces;
};
