#pragma once

/// How a graphic's pixels reach the screen. What the graphic's material amount means is said for each.
enum class Material {
  Normal,
  /// Adds its light to what is behind.
  Additive,
  /// Crumbles away, from whole at 0 to gone at 1.
  Dissolve,
  /// A bright band crosses it between 0 and 1.
  Shine,
  /// Frosted glass: what is behind shows blurred, under the graphic's colour.
  Blur,
  /// Drained of colour.
  Grey,
};
