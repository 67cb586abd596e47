#pragma once

#include <array>
#include <mutex>

#include "devtools/pack/plan.h"
#include "devtools/pack/tables.h"

namespace pack {

/// One of the sets of pictures from npm, which content names as "icon:bell" or "emoji:rocket".
class ArtSet {
 public:
  ArtSet(std::string prefix, const std::string& package, int size);

  /// An `svg` element with the picture. Throws if the set has none of that name.
  std::string Markup(const std::string& name) const;

  const std::string prefix;
  /// The side, in pixels, of a picture that is given no size.
  const int size;
  const fs::path folder;

 private:
  // Megabytes of JSON, read only if something has to be drawn.
  mutable std::once_flag loaded;
  mutable nlohmann::json pictures;
};

/// Turns SVG files, sprite lists and the pictures of the art sets into PNG assets.
class Art {
 public:
  /// Notes every picture that a text names. In C++, only a whole string literal outside a comment counts.
  void FindReferences(std::string_view text, const fs::path& file);
  /// A bundle a set, "art/icon" and "art/emoji", with every picture noted.
  void AddSharedBundles(Plan& plan) const;

  Asset FromSvg(const fs::path& file) const;
  /// Draws an entry of the sprite list `list`.
  Asset FromEntry(const std::string& name, const Json& entry, const fs::path& list) const;

 private:
  /// Zero means the drawing's own size.
  using Size = std::array<int, 2>;

  const ArtSet* SetOf(std::string_view reference) const;
  Asset FromReference(const std::string& name, const std::string& reference, const std::string& color, Size size,
                      const std::string& place) const;
  Asset Draw(const std::string& name, const std::string& svg, Size size, const std::string& place) const;
  std::string WithArtEmbedded(const std::string& svg) const;

  const std::array<ArtSet, 2> sets = {{{"icon:", "ph", 192}, {"emoji:", "fluent-emoji-flat", 384}}};
  const std::string setsVersion = Sha256(ReadFile("package-lock.json"));
  /// Each reference, and the first place where it stands.
  std::map<std::string, std::string> references;
};

/// Throws, with the line, unless the text is well-formed XML.
void CheckXml(const std::string& text, const fs::path& file);

}  // namespace pack
