#pragma once

#include <optional>
#include <vector>

#include "engine/render/texture.h"

/// All of a texture.
inline constexpr Rect kWholeTexture{0, 0, 1, 1};

struct Vertex {
  Vec2 position{0};
  Color color;
  Vec2 uv{0};
};

/// A rounded rectangle that the renderer cuts out of triangles, smoothly at any size. In the mesh's space.
struct Shape {
  Rect rect;
  /// Top left, top right, bottom right, bottom left. None may exceed half the shorter side.
  Vec4 radii{0};
  /// Above 0, only a band this wide inside the edge is kept.
  float thickness = 0;
  /// The distance over which the edge fades, for shadows.
  float softness = 0;
  /// Only the sector from `arcStart` anticlockwise through `arcSweep` is kept. In turns; 0 points right.
  float arcStart = 0, arcSweep = 1;
  /// Rounds the ends of a circular band's sector.
  bool hasRoundCaps = false;
};

/// The triangles of one graphic, in its object's space.
class Mesh {
 public:
  /// A run of triangles that share a texture and a shape. It ends where the next one begins.
  struct Part {
    TexturePtr texture;
    std::optional<Shape> shape;
    int firstVertex = 0, firstIndex = 0;
    /// It lies where the next part, a quad of one colour, is whole, and so is hidden wherever that is drawn opaque:
    /// the middle of a card's shadow, which shows only while the card fades.
    bool isUnderNext = false;
  };

  void Clear();
  bool IsEmpty() const { return indices.empty(); }
  int VertexCount() const { return static_cast<int>(vertices.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

  /// What is added from now on has this texture (null for plain colour) and shape, and shares no vertex with what came
  /// before. Naming the current texture again costs nothing.
  void Use(const TexturePtr& texture, const std::optional<Shape>& shape = std::nullopt);
  /// Returns the vertex's index.
  int AddVertex(Vec2 position, Color color, Vec2 uv = Vec2(0));
  void AddTriangle(int a, int b, int c);
  /// Four vertices: bottom left, top left, top right, bottom right.
  void AddQuad(const Rect& rect, Color color, const Rect& uv = kWholeTexture);
  /// Adds all of another mesh, shifted.
  void Append(const Mesh& other, Vec2 offset = Vec2(0));
  /// Gives the last part's outline a fringe that fades out over `width`.
  void Feather(float width);

  /// The box around the vertices.
  Rect Bounds() const;
  /// Where a part's vertices and indices end.
  int EndVertex(size_t part) const;
  int EndIndex(size_t part) const;

  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<Part> parts;
  /// For text: while the object is neither turned nor scaled, its origin is drawn on a corner of a real pixel.
  bool snapsToPixels = false;
  /// For polygons with slanted or curved edges: they are feathered by a pixel when the mesh is finished.
  bool wantsSmoothEdges = false;
};
