/*
 * Collects a graphic's triangles in flat vertex and index arrays, which the parts divide into
 * runs. Use opens a part, and the vertices and indices added after it belong to that part until
 * the next one opens. A part stores only where it begins, so vertices and indices must be added in
 * part order. Feather works on the finished triangles of the last part and adds its fringe to that
 * same part.
 */
#include "engine/render/mesh.h"

#include <map>

namespace {

/// The edge of a triangle, with the corner that faces it.
struct Edge {
  int from, to, opposite;
  bool isShared = false;
};

// Keys each edge by its two ends in ascending order, so that neighbours find the same entry
// whichever way they run. The triangles 0 1 2 and 2 3 0 both have the edge between 0 and 2, which
// is marked as shared, and the other four edges are returned.
std::vector<Edge> OuterEdges(std::span<const int> indices) {
  std::map<std::pair<int, int>, Edge> edges;
  for (size_t first = 0; first + 2 < indices.size(); first += 3) {
    for (size_t i = 0; i < 3; ++i) {
      const Edge edge{indices[first + i], indices[first + (i + 1) % 3], indices[first + (i + 2) % 3]};
      const auto [entry, isNew] = edges.emplace(std::minmax(edge.from, edge.to), edge);
      entry->second.isShared = !isNew;
    }
  }
  std::vector<Edge> outer;
  for (const auto& [ends, edge] : edges) {
    if (!edge.isShared) outer.push_back(edge);
  }
  return outer;
}

}  // namespace

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  parts.clear();
  snapsToPixels = wantsSmoothEdges = false;
}

void Mesh::Use(const TexturePtr& texture, const std::optional<Shape>& shape) {
  if (!parts.empty()) {
    const Part& current = parts.back();
    // Two shapes are not compared, so naming one opens a new part even if it equals the last.
    if (current.texture == texture && !current.shape && !shape) return;
    // A part that got no vertices is replaced, not left behind empty.
    if (current.firstVertex == VertexCount()) parts.pop_back();
  }
  parts.push_back({texture, shape, VertexCount(), static_cast<int>(indices.size())});
}

int Mesh::AddVertex(Vec2 position, Color color, Vec2 uv) {
  if (parts.empty()) parts.emplace_back();
  vertices.push_back({position, color, uv});
  return VertexCount() - 1;
}

void Mesh::AddTriangle(int a, int b, int c) {
  for (const int index : {a, b, c}) indices.push_back(index);
}

void Mesh::AddQuad(const Rect& rect, Color color, const Rect& uv) {
  const int first = AddVertex(rect.Min(), color, uv.Min());
  AddVertex({rect.x, rect.Max().y}, color, {uv.x, uv.Max().y});
  AddVertex(rect.Max(), color, uv.Max());
  AddVertex({rect.Max().x, rect.y}, color, {uv.Max().x, uv.y});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

void Mesh::Append(const Mesh& other, Vec2 offset) {
  // The other mesh counts its indices from its own first vertex: with 4 vertices here already, its
  // index 2 becomes 6.
  const int base = VertexCount();
  for (size_t part = 0; part < other.parts.size(); ++part) {
    std::optional<Shape> shape = other.parts[part].shape;
    if (shape) shape->rect = Rect::FromCorners(shape->rect.Min() + offset, shape->rect.Max() + offset);
    Use(other.parts[part].texture, shape);
    if (other.parts[part].isUnderNext) parts.back().isUnderNext = true;
    for (int i = other.parts[part].firstVertex; i < other.EndVertex(part); ++i) {
      vertices.emplace_back(other.vertices[i]).position += offset;
    }
    for (int i = other.parts[part].firstIndex; i < other.EndIndex(part); ++i)
      indices.push_back(base + other.indices[i]);
  }
}

void Mesh::Feather(float width) {
  if (IsEmpty()) return;
  std::vector<Edge> edges;
  std::map<int, Vec2> outwards;
  for (const Edge& edge : OuterEdges(std::span(indices).subspan(parts.back().firstIndex))) {
    const Vec2 start = vertices[edge.from].position, along = vertices[edge.to].position - start;
    const Vec2 normal(along.y, -along.x);
    // The normal's side depends on the triangle's winding, so the facing corner decides. For an
    // edge from (0, 0) to (4, 0) that faces (0, 3), the normal is (0, -4) and the product 12:
    // positive, so it points outwards already.
    const float side = glm::dot(normal, start - vertices[edge.opposite].position);
    // A triangle without area has no outside, and an edge without length no normal to scale to 1.
    if (side == 0) continue;
    edges.push_back(edge);
    for (const int end : {edge.from, edge.to}) {
      outwards.try_emplace(end, 0).first->second += glm::normalize(normal) * glm::sign(side);
    }
  }

  std::map<int, int> fringe;
  for (const auto& [index, direction] : outwards) {
    const Vertex inner = vertices[index];
    // Where a corner's normals cancel out there is no direction to normalize, so its fringe vertex
    // stays on the corner.
    const Vec2 offset = direction == Vec2(0) ? direction : glm::normalize(direction) * width;
    fringe[index] = AddVertex(inner.position + offset, inner.color.WithAlpha(0), inner.uv);
  }
  for (const Edge& edge : edges) {
    AddTriangle(edge.from, edge.to, fringe[edge.to]);
    AddTriangle(fringe[edge.to], fringe[edge.from], edge.from);
  }
}

Rect Mesh::Bounds() const {
  if (vertices.empty()) return {};
  Vec2 min = vertices.front().position, max = min;
  for (const Vertex& vertex : vertices) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
  }
  return Rect::FromCorners(min, max);
}

int Mesh::EndVertex(size_t part) const { return part + 1 < parts.size() ? parts[part + 1].firstVertex : VertexCount(); }

int Mesh::EndIndex(size_t part) const {
  return part + 1 < parts.size() ? parts[part + 1].firstIndex : static_cast<int>(indices.size());
}
