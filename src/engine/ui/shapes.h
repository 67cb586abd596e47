#pragma once

#include "engine/render/mesh.h"

// Helpers for graphics that build their meshes from shapes.

/// A rounded rectangle whose radii are cut down to what fits.
Shape RoundedShape(const Rect& rect, Vec4 radii);
/// The box that a shape's triangles must cover for its edge to fade out.
Rect CoverOf(const Shape& shape);
/// The texture coordinates of `point`, when `uv` is spread over `whole`.
Vec2 UvAt(Vec2 point, const Rect& whole, const Rect& uv = kWholeTexture);
/// Adds the piece `part` of a picture that is spread over `whole`.
void AddPiece(Mesh& mesh, const Rect& part, const Rect& whole, Color color, const Rect& uv = kWholeTexture);
/// Adds a shape of one colour.
void AddShape(Mesh& mesh, const Shape& shape, Color color);

// Outlines, anticlockwise from the right side.

std::vector<Vec2> EllipseOutline(const Rect& rect, int segments);
/// `segments` + 1 points for each corner. The radii are in a shape's order.
std::vector<Vec2> RoundedOutline(const Rect& rect, Vec4 radii, int segments);
/// Adds the centre of `rect`, the outline, and the triangles between them, with the texture spread over `rect`.
void AddFan(Mesh& mesh, const Rect& rect, std::span<const Vec2> outline, bool isClosed, Color color);
