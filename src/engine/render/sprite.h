#pragma once

#include <string>

#include "engine/reflect/value_traits.h"
#include "engine/render/texture.h"

/// A named picture with a natural size, and a border that keeps its size when the sprite is drawn sliced.
/// Both are in canvas units, whatever the number of pixels.
class Sprite {
 public:
  /// `load` is not called until the sprite is rasterised or its pixels are asked for.
  Sprite(std::string name, Vec2 size, Insets border, std::function<Picture()> load)
      : name(std::move(name)), size(size), border(border), texture(Texture::CreateLazy(std::move(load))) {}
  /// The whole of a texture, a unit a pixel.
  explicit Sprite(TexturePtr texture, std::string name = "")
      : name(std::move(name)), size(texture->Size()), texture(std::move(texture)) {}

  const std::string& Name() const { return name; }
  Vec2 Size() const { return size; }
  const Insets& Border() const { return border; }
  const TexturePtr& GetTexture() const { return texture; }
  const Picture& GetPicture() const { return texture->GetPicture(); }

 private:
  std::string name;
  Vec2 size;
  Insets border;
  TexturePtr texture;
};

using SpritePtr = std::shared_ptr<Sprite>;

// In a template, both are written "icon:bell", "emoji:rocket" or "Bundle/Path:name".
DECLARE_VALUE_TRAITS(SpritePtr);
DECLARE_VALUE_TRAITS(TexturePtr);
