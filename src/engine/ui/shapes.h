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
