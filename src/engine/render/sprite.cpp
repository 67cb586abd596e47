/*
 * Converts sprites and textures to and from the dynamic Value: a null pointer becomes a null
 * Value, and what is not already held as a pointer is looked up as a sprite by its text.
 */
#include "engine/render/sprite.h"

#include "engine/assets/assets.h"
#include "engine/base/service.h"

namespace {

template <class T>
const T* OpaqueContent(const Value& value) {
  const auto* opaque = value.If<Value::Opaque>();
  // The pointer form of any_cast gives null for another type instead of throwing, so the callers
  // can go on to their next way of reading the value.
  return opaque ? std::any_cast<T>(&opaque->content) : nullptr;
}

}  // namespace

Value ValueTraits<SpritePtr>::To(const SpritePtr& item) { return item ? Value(Value::Opaque{item}) : Value(); }

SpritePtr ValueTraits<SpritePtr>::From(const Value& value) {
  if (const auto* sprite = OpaqueContent<SpritePtr>(value)) return *sprite;
  if (value.IsNull() || value.ToText().empty()) return nullptr;
  return Service<Assets>().LoadSprite(value.ToText());
}

Value ValueTraits<TexturePtr>::To(const TexturePtr& item) { return item ? Value(Value::Opaque{item}) : Value(); }

TexturePtr ValueTraits<TexturePtr>::From(const Value& value) {
  if (const auto* texture = OpaqueContent<TexturePtr>(value)) return *texture;
  const SpritePtr sprite = FromValue<SpritePtr>(value);
  return sprite ? sprite->GetTexture() : nullptr;
}
