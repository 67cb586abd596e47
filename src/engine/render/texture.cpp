#include "engine/render/texture.h"

#include <stdexcept>

#include "engine/scene/scene.h"

TexturePtr Texture::Create(Picture picture) {
  TexturePtr texture(new Texture());
  texture->picture = std::move(picture);
  return texture;
}

TexturePtr Texture::CreateBlank(int width, int height, Format format) {
  const TexturePtr texture = Create(format == Format::Rgba ? Picture(width, height) : Picture());
  texture->format = format;
  texture->isChanging = true;
  if (format == Format::Alpha) {
    texture->alphaSize = {width, height};
    texture->alpha.resize(static_cast<size_t>(width) * height);
  }
  return texture;
}

TexturePtr Texture::CreateLazy(std::function<Picture()> load) {
  const TexturePtr texture = Create({});
  texture->load = std::move(load);
  return texture;
}

glm::ivec2 Texture::Size() const {
  if (format == Format::Alpha) return alphaSize;
  return !isLoaded && loadedSize ? *loadedSize : GetPicture().Size();
}

const Picture& Texture::GetPicture() const {
  if (!load || std::exchange(isLoaded, true)) return picture;
  // One that fails is not tried again.
  if (!Guard("picture", [this] { picture = load(); })) load = nullptr;
  loadedSize = picture.Size();
  return picture;
}

void Texture::DropPixels() {
  if (!load || !isLoaded || isChanging) return;
  picture = {};
  isLoaded = false;
}

Rect Texture::UvOf(PixelRect area) const {
  const Vec2 size = Size();
  return {area.x / size.x, 1 - (area.y + area.height) / size.y, area.width / size.x, area.height / size.y};
}

void Texture::SetPicture(Picture newPicture) {
  load = nullptr;
  loadedSize.reset();
  format = Format::Rgba;
  picture = std::move(newPicture);
  changedArea = {};
  MarkChanged({0, 0, picture.Width(), picture.Height()});
}

void Texture::Write(int x, int y, const Picture& part) {
  GetPicture();
  picture.Paste(part, x, y);
  MarkChanged({x, y, part.Width(), part.Height()});
}

void Texture::WriteAlpha(PixelRect area, const uint8_t* rows, int pitch) {
  if (area.IsEmpty()) return;
  if (area.x < 0 || area.y < 0 || area.x + area.width > alphaSize.x || area.y + area.height > alphaSize.y) {
    throw std::out_of_range("The area does not fit the alpha texture");
  }
  for (int row = 0; row < area.height; ++row) {
    std::copy_n(rows + row * pitch, area.width, &alpha[(area.y + row) * alphaSize.x + area.x]);
  }
  MarkChanged(area);
}

PixelRect Texture::TakeChangedArea() { return std::exchange(changedArea, {}); }

void Texture::MarkChanged(PixelRect area) {
  if (changedArea.IsEmpty()) changedArea = area;
  const glm::ivec2 min(std::min(area.x, changedArea.x), std::min(area.y, changedArea.y));
  const glm::ivec2 max(std::max(area.x + area.width, changedArea.x + changedArea.width),
                       std::max(area.y + area.height, changedArea.y + changedArea.height));
  const glm::ivec2 corner = glm::max(min, 0), size = glm::min(max, Size()) - corner;
  changedArea = {corner.x, corner.y, size.x, size.y};
  isChanging = true;
  Scene::Current().MarkChanged();
}
