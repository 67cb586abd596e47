#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/service.h"
#include "engine/engine.h"
#include "engine/platform/shared_library.h"
#include "engine/platform/window.h"
#include "engine/render/shaders.h"

namespace {

constexpr int kPaintUnit = DrawList::kTexturesPerBatch;
constexpr int kTexelsPerPaint = sizeof(DrawList::Paint) / sizeof(Vec4);
// How many pixels of detail are left across a blurred screen.
constexpr int kBlurredWidth = 36;
constexpr Color kLetterbox = Color::Rgb(0x1B1D21);
/// Where a software rasteriser builds its own code for a program, at the program's first draw. A launch reads some
/// 50 MB of it, which nothing runs again until a program is new.
constexpr std::string_view kRasteriserCompiler = "libLLVM";
/// The backdrop's two triangles.
constexpr int kBackdropIndices = 6;
/// The most pixels that a frame's change goes to the window as they are, rather than drawn: a spinner's, a caret's,
/// a paced step's.
constexpr int kMostPixelsShownAsTheyAre = 256 * 256;
/// Pixels go to the card in bands of about this size.
constexpr int kBytesPerBand = 1 << 18;

GLuint CreateTexture(GLint filter) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  for (const GLenum use : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) glTexParameteri(GL_TEXTURE_2D, use, filter);
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
  return name;
}

GLuint LinkProgram(ProgramLinker& linker, unsigned variant) {
  const GLuint program = linker.Link(Shaders::VertexSource(), Shaders::FragmentSource(variant));
  glUniform1i(glGetUniformLocation(program, "paints"), kPaintUnit);
  for (int slot = 0; slot < DrawList::kTexturesPerBatch; ++slot) {
    glUniform1i(glGetUniformLocation(program, ("textures[" + std::to_string(slot) + "]").c_str()), slot);
  }
  return program;
}

// Copying the frame to the window with a blit would cost a software rasteriser a program of its own, which it builds
// while the first picture waits, and that is far slower than this one: a rectangle of the frame's texture, turned
// over, whose corners come from the vertices' numbers.
constexpr std::string_view kShowingVertex = R"(#version 300 es
out vec2 uv;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  uv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr std::string_view kShowingFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D frame;
in vec2 uv;
out vec4 result;
void main() { result = texture(frame, uv); }
)";

GLuint LinkShowing(ProgramLinker& linker) {
  const GLuint program = linker.Link(std::string(kShowingVertex), std::string(kShowingFragment));
  glUniform1i(glGetUniformLocation(program, "frame"), 0);
  return program;
}

std::filesystem::path ProgramsFolder() {
  const std::filesystem::path& cache = Engine::Options().cacheFolder;
  return cache.empty() ? cache : cache / "programs";
}

void DescribeVertices() {
  using PixelVertex = DrawList::PixelVertex;
  GLuint location = 0;
  const auto next = [&](GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, count, type, type != GL_FLOAT, sizeof(PixelVertex),
                          reinterpret_cast<const void*>(offset));
  };
  next(2, GL_FLOAT, offsetof(PixelVertex, position));
  next(2, GL_FLOAT, offsetof(PixelVertex, uv));
  next(2, GL_FLOAT, offsetof(PixelVertex, inShape));
  next(4, GL_UNSIGNED_BYTE, offsetof(PixelVertex, color));
  next(1, GL_FLOAT, offsetof(PixelVertex, paint));
}

/// Storage for the bound texture at `size`, with room for its smaller levels unless it changes: a level added later
/// is kept apart by the driver, and copied again with the others into storage of their own at the first draw. Storage
/// is made once for a texture's name.
void AllocateStorage(const Texture& texture, glm::ivec2 size) {
  const bool isAlpha = texture.GetFormat() == Texture::Format::Alpha;
  const int levels = texture.IsChanging() ? 1 : static_cast<int>(std::log2(std::max(size.x, size.y))) + 1;
  glTexStorage2D(GL_TEXTURE_2D, levels, isAlpha ? GL_R8 : GL_RGBA8, size.x, size.y);
  // One channel read four times is white with premultiplied alpha.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, isAlpha ? GL_RED : GL_GREEN);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, isAlpha ? GL_RED : GL_BLUE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, isAlpha ? GL_RED : GL_ALPHA);
}

/// Sends a part of the texture's picture, a band of rows at a time, so that a large one needs no copy of its size.
/// Each band is premultiplied as it is copied into one buffer that is kept: a band of its own each time was a block
/// that the system cleared, mapped and took back, a page fault a page and a flush of every core's mappings.
void SendPixels(const Texture& texture, PixelRect area) {
  static std::vector<Pixel> band;
  const int bandRows = std::max(kBytesPerBand / (area.width * int{sizeof(Pixel)}), 1);
  const std::span<const Pixel> pixels = texture.GetPicture().Pixels();
  const size_t stride = texture.GetPicture().Width();
  for (int y = area.y; y < area.y + area.height; y += bandRows) {
    const int rows = std::min(bandRows, area.y + area.height - y);
    band.resize(static_cast<size_t>(rows) * area.width);
    for (int row = 0; row < rows; ++row) {
      PremultiplyInto(pixels.subspan((y + row) * stride + area.x, area.width),
                      std::span(band).subspan(static_cast<size_t>(row) * area.width, area.width));
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, y, area.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
  }
}

/// Sends a premultiplied level of the bound texture, whose storage is there.
void SendLevel(const Picture& level, int index) {
  glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.Width(), level.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  level.Pixels().data());
}

/// Sends levels from `index` on, made here rather than by the driver: one that renders in software first builds a
/// program for that, which would stall the frame that shows the first picture.
void SendLevels(std::span<const Picture> levels, int index) {
  for (const Picture& level : levels) SendLevel(level, index++);
}

/// Sends `level` as level `index`, then each smaller one.
void SendLevels(Picture level, int index) {
  const std::vector<Picture> smaller = SmallerLevels(level);
  Premultiply(level);
  SendLevel(level, index);
  SendLevels(smaller, index + 1);
}

/// Sends the smaller levels of a whole picture whose own pixels are sent: those made with it on the picture thread,
/// if they were.
void SendSmallerLevels(Texture& texture) {
  std::vector<Picture> levels = texture.TakeSmallerLevels();
  if (levels.empty()) levels = SmallerLevels(texture.GetPicture());
  SendLevels(levels, 1);
}

/// Sends a whole picture halved that many times, and its smaller levels.
void SendFitted(Texture& texture, int halvings) {
  const std::vector<Picture> made = texture.TakeSmallerLevels();
  if (std::ssize(made) >= halvings) return SendLevels(std::span(made).subspan(halvings - 1), 0);
  const Picture& picture = texture.GetPicture();
  const glm::ivec2 size = glm::max(picture.Size() >> halvings, 1);
  SendLevels(picture.Scaled(size.x, size.y), 0);
}

void SendWritten(Texture::Written& part) {
  const PixelRect& area = part.area;
  if (part.picture.IsEmpty()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RED, GL_UNSIGNED_BYTE,
                    part.alpha.data());
    return;
  }
  Premultiply(part.picture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  part.picture.Pixels().data());
}

PixelRect Joined(const PixelRect& one, const PixelRect& other) {
  if (one.IsEmpty()) return other;
  if (other.IsEmpty()) return one;
  const int x = std::min(one.x, other.x), y = std::min(one.y, other.y);
  return {x, y, std::max(one.x + one.width, other.x + other.width) - x,
          std::max(one.y + one.height, other.y + other.height) - y};
}

void UseStencil(StencilUse use, int depth) {
  const bool isSeen = use == StencilUse::None;
  isSeen&& depth == 0 ? glDisable(GL_STENCIL_TEST) : glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, depth, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, isSeen ? GL_KEEP : use == StencilUse::Push ? GL_INCR : GL_DECR);
  glColorMask(isSeen, isSeen, isSeen, isSeen);
}

}  // namespace

void Renderer::Target::Resize(glm::ivec2 newSize) {
  if (std::exchange(size, newSize) == newSize) return;
  if (!framebuffer) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &stencil);
    texture = CreateTexture(GL_LINEAR);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
}

void Renderer::Target::CopyTo(const Target& other) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, other.size.x, other.size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

// Targets are drawn with their top row first, as pictures are kept, so only the window needs them turned over.
Picture Renderer::Target::Read() const { return Read({0, 0, size.x, size.y}); }

Picture Renderer::Target::Read(const PixelRect& area) const {
  Picture picture(area.width, area.height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
  return picture;
}

Renderer::Renderer() : linker(ProgramsFolder()) {
  Service<Window>().RequireGraphics();
  GLuint buffers[2] = {};
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  DescribeVertices();

  glActiveTexture(GL_TEXTURE0 + kPaintUnit);
  CreateTexture(GL_NEAREST);
  glActiveTexture(GL_TEXTURE0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Each made as the kind of texture that its slot holds, so that a slot filled or left spare asks for one program.
  const Pixel transparent[9] = {};
  const GLuint sheetLike = CreateTexture(GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, transparent);
  const GLuint glyphsLike = CreateTexture(GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, transparent);
  for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
    glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
  }
  // Most pictures drawn on their own have sides that are no powers of two, and smaller levels.
  const GLuint pictureLike = CreateTexture(GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, transparent);
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, transparent);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  std::array<GLuint, DrawList::kTexturesPerBatch> spareOfKind{};
  spareOfKind[DrawList::kSheetSlot] = sheetLike;
  spareOfKind[DrawList::kGlyphSlot] = glyphsLike;
  spareOfKind[DrawList::kPictureSlot] = pictureLike;
  for (int slot = 0; slot < DrawList::kTexturesPerBatch; ++slot)
    spareSlots[slot] = spareOfKind[DrawList::kKindOfSlot[slot]];
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::DrawFrame(const DrawList& list) {
  DropUnusedTextures();
  // Linked with the frame's own programs, so that the driver builds its compiler once for them all.
  if (!showing && Service<Window>().IsOpen()) LinkShowingProgram();
  Draw(list, frame, 1, &drawnOnFrame);
}

void Renderer::DrawInto(const TexturePtr& texture, const DrawList& list) {
  Draw(list, offscreen, 0);
  Bind(texture);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, offscreen.size.x, offscreen.size.y);
}

Picture Renderer::DrawApart(const DrawList& list) {
  Draw(list, offscreen, 1);
  return offscreen.Read();
}

Picture Renderer::ReadFrame() const { return frame.Read(); }

void Renderer::Finish() const { glFinish(); }

void Renderer::ShowFrame() {
  Window& window = Service<Window>();
  const glm::ivec2 windowSize = window.PixelSize(), corner = window.CanvasArea().Min();
  const glm::ivec4 layout(windowSize, frame.size);
  const bool hasMoved = std::exchange(shownLayout, layout) != layout;
  const bool isWhole = !window.KeepsPicture() || window.HasLostPicture() || hasMoved;
  // The window's rows go from the bottom, and the frame lies turned over on it.
  const PixelRect part = isWhole ? PixelRect{0, 0, windowSize.x, windowSize.y}
                                 : PixelRect{corner.x + unshown.x, corner.y + frame.size.y - unshown.y - unshown.height,
                                             unshown.width, unshown.height};
  // A few pixels go to the window as they are: drawing them into the back buffer would wake each of a software
  // rasteriser's threads a second time for them. The desktop cuts what reaches past the window.
  if (!isWhole && window.TakesPixels() && unshown.width * unshown.height <= kMostPixelsShownAsTheyAre) {
    const glm::ivec2 top(corner.x + unshown.x, windowSize.y - corner.y - frame.size.y + unshown.y);
    if (!unshown.IsEmpty()) window.ShowPixels(frame.Read(std::exchange(unshown, {})), top);
    return;
  }
  unshown = {};
  if (!part.IsEmpty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    if (isWhole) {
      glClearColor(kLetterbox.r, kLetterbox.g, kLetterbox.b, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    } else {
      glEnable(GL_SCISSOR_TEST);
      glScissor(part.x, part.y, part.width, part.height);
    }
    DrawFrameOnWindow(corner);
    glDisable(GL_SCISSOR_TEST);
    linker.ReleaseCompiler();
    window.Show(part);
  }
}

void Renderer::LetCompilerGo() {
  if (std::exchange(hasNewPrograms, false)) ReleaseLibraryCode(kRasteriserCompiler);
}

void Renderer::BuildWaitingPrograms() {
  if (std::exchange(hasRested, true) || !frame.framebuffer) return;
  // Each draws as a batch without textures draws on the frame, where it covers nothing.
  glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
  glViewport(0, 0, frame.size.x, frame.size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  BindSpares();
  for (const unsigned variant : waitingVariants) {
    UseProgram(variant, frame.size);
    UseStencil(StencilUse::None, 0);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_SCISSOR_TEST);
  linker.ReleaseCompiler();
  if (!std::exchange(waitingVariants, {}).empty()) ReleaseLibraryCode(kRasteriserCompiler);
}

void Renderer::BindSpares() {
  for (int slot = DrawList::kTexturesPerBatch - 1; slot >= 0; --slot) {
    glActiveTexture(GL_TEXTURE0 + slot);
    glBindTexture(GL_TEXTURE_2D, spareSlots[slot]);
  }
}

void Renderer::LinkShowingProgram() {
  showing = LinkShowing(linker);
  // What the compiler read to link and draw the first frame's programs, and to link this one, goes before this one's
  // first draw, which reads more: a first launch held all of it at once, 10 MB more at its peak. What that draw reads
  // goes once the frame is shown.
  ReleaseLibraryCode(kRasteriserCompiler);
  hasNewPrograms = true;
  glGenVertexArrays(1, &showingVertices);
}

void Renderer::DrawFrameOnWindow(glm::ivec2 corner) {
  if (!showing) LinkShowingProgram();
  glViewport(corner.x, corner.y, frame.size.x, frame.size.y);
  glUseProgram(showing);
  glBindVertexArray(showingVertices);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame.texture);
  // The frame is opaque, and replaces what is there.
  glDisable(GL_BLEND);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glEnable(GL_BLEND);
  glBindVertexArray(vertexArray);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::Draw(const DrawList& list, Target& target, float clearAlpha, DrawList::Drawn* earlier) {
  // The programs are all linked before anything is drawn, and the compiler let go: a software rasteriser builds its
  // own code for a program at its first draw, and the compiler's memory would otherwise be held under that. The plain
  // one, which clears a part drawn again, is always among them, and so is each batch's own where the usual one stands
  // in for it: linked only as the app rested, it had the compiler loaded again beside all that home holds, 7 MB more
  // at a launch's peak.
  ProgramFor(0);
  for (const DrawList::Batch& batch : list.Batches()) {
    ProgramFor(batch.features);
    ProgramFor(VariantToDrawWith(batch.features));
  }
  linker.ReleaseCompiler();
  // What the card lacks goes before anything is drawn: a software rasteriser finishes what it has been given before
  // it changes a texture that that reads, and the frame waits for it.
  hasSentPixels = false;
  for (const DrawList::Batch& batch : list.Batches()) {
    for (const TexturePtr& texture : batch.textures) {
      if (texture) Bind(texture, list.DrawnScale(*texture));
    }
  }
  // Only what changed is drawn again over the last frame, unless a picture it shows has changed: a spinner then
  // costs a software rasteriser its own few pixels rather than the window's. Only the frame, which is opaque, is drawn
  // in part.
  const bool isKept = earlier && !hasSentPixels && target.size == list.Size();
  const PixelRect whole{0, 0, list.Size().x, list.Size().y};
  const PixelRect area = isKept ? list.ChangedSince(*earlier) : whole;
  if (earlier) {
    *earlier = list.Record();
    unshown = Joined(unshown, area);
  }
  if (area.IsEmpty()) return;
  target.Resize(list.Size());
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.size.x, target.size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x, area.y, area.width, area.height);
  const std::span<const uint32_t> drawn = TrianglesIn(list, area);
  SendGeometry(list, drawn, area != whole || !hasBuiltBackdrop);
  if (area == whole) {
    glClearColor(0, 0, 0, clearAlpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The first frame builds the program that clears a part with its own, drawing it where it covers nothing.
    if (!hasBuiltBackdrop) {
      glScissor(0, 0, 0, 0);
      DrawBackdrop(std::ssize(drawn), target.size);
      glScissor(area.x, area.y, area.width, area.height);
    }
  } else if (DrawsMasks(list)) {
    // The backdrop leaves the stencil as it is: a part that holds masks is cleared as the driver clears, stencil and
    // all.
    glClearColor(0, 0, 0, clearAlpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    DrawBackdrop(std::ssize(drawn), target.size);
  }

  for (size_t index = 0; index < list.Batches().size(); ++index) {
    const DrawList::Batch& batch = list.Batches()[index];
    const IndexRange& range = drawnRanges[index];
    if (range.count == 0) continue;
    for (int slot = DrawList::kTexturesPerBatch - 1; slot >= 0; --slot) {
      glActiveTexture(GL_TEXTURE0 + slot);
      if (batch.textures[slot]) {
        Bind(batch.textures[slot], list.DrawnScale(*batch.textures[slot]));
      } else {
        glBindTexture(GL_TEXTURE_2D, spareSlots[slot]);
      }
    }
    if (batch.features & DrawList::kBlur) BindBlurred(target);
    UseProgram(batch.features, target.size);
    UseStencil(batch.stencilUse, batch.stencilDepth);
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.first * sizeof(uint32_t)));
  }
  UseStencil(StencilUse::None, 0);
  glDisable(GL_SCISSOR_TEST);
}

bool Renderer::DrawsMasks(const DrawList& list) const {
  for (size_t index = 0; index < list.Batches().size(); ++index) {
    const DrawList::Batch& batch = list.Batches()[index];
    if (drawnRanges[index].count > 0 && (batch.stencilUse != StencilUse::None || batch.stencilDepth > 0)) return true;
  }
  return false;
}

void Renderer::DrawBackdrop(int firstIndex, glm::ivec2 targetSize) {
  // As a batch without textures, so that the program stays the one built for such batches.
  BindSpares();
  UseProgram(0, targetSize);
  UseStencil(StencilUse::None, 0);
  glDrawElements(GL_TRIANGLES, kBackdropIndices, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
  hasBuiltBackdrop = true;
}

std::span<const uint32_t> Renderer::TrianglesIn(const DrawList& list, const PixelRect& area) {
  drawnRanges.clear();
  if (area == PixelRect{0, 0, list.Size().x, list.Size().y}) {
    for (const DrawList::Batch& batch : list.Batches()) drawnRanges.push_back({batch.firstIndex, batch.indexCount});
    return list.Indices();
  }
  // A pixel that a triangle's edge crosses is drawn, smoothed, on both sides.
  const Vec2 low = Vec2(area.x, area.y) - 1.f, high = Vec2(area.x + area.width, area.y + area.height) + 1.f;
  const std::span<const DrawList::PixelVertex> vertices = list.Vertices();
  const std::span<const uint32_t> indices = list.Indices();
  drawnIndices.clear();
  for (const DrawList::Batch& batch : list.Batches()) {
    const int first = std::ssize(drawnIndices);
    for (int corner = batch.firstIndex; corner + 2 < batch.firstIndex + batch.indexCount; corner += 3) {
      const Vec2 a = vertices[indices[corner]].position, b = vertices[indices[corner + 1]].position,
                 c = vertices[indices[corner + 2]].position;
      const Vec2 from = glm::min(a, glm::min(b, c)), to = glm::max(a, glm::max(b, c));
      if (to.x < low.x || to.y < low.y || from.x > high.x || from.y > high.y) continue;
      drawnIndices.insert(drawnIndices.end(), indices.begin() + corner, indices.begin() + corner + 3);
    }
    drawnRanges.push_back({first, static_cast<int>(std::ssize(drawnIndices) - first)});
  }
  return drawnIndices;
}

void Renderer::SendGeometry(const DrawList& list, std::span<const uint32_t> indices, bool withBackdrop) {
  const std::span<const DrawList::PixelVertex> vertices = list.Vertices();
  const std::span<const DrawList::Paint> paints = list.Paints();
  // The backdrop's corners follow the list's vertices, its triangles those given, and its paint the list's paints.
  const auto first = static_cast<uint32_t>(vertices.size());
  const auto paint = static_cast<float>(paints.size());
  const Vec2 size = list.Size();
  const Pixel black{0, 0, 0, 255};
  const std::array<DrawList::PixelVertex, 4> corners = {{{.position = {0, 0}, .color = black, .paint = paint},
                                                         {.position = {size.x, 0}, .color = black, .paint = paint},
                                                         {.position = {0, size.y}, .color = black, .paint = paint},
                                                         {.position = size, .color = black, .paint = paint}}};
  const std::array<uint32_t, kBackdropIndices> cornerIndices = {first,     first + 1, first + 2,
                                                                first + 2, first + 1, first + 3};
  const DrawList::Paint everywhere{.clipCorners = {0, 0, size}};

  if (withBackdrop) {
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes() + sizeof(corners), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertices.size_bytes(), vertices.data());
    glBufferSubData(GL_ARRAY_BUFFER, vertices.size_bytes(), sizeof(corners), corners.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes() + sizeof(cornerIndices), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices.size_bytes(), indices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), sizeof(cornerIndices), cornerIndices.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
  }

  glActiveTexture(GL_TEXTURE0 + kPaintUnit);
  const int count = std::ssize(paints) + 1;
  if (count > paintRows * Shaders::kPaintsPerRow) {
    paintRows = 2 * count / Shaders::kPaintsPerRow + 1;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, Shaders::kPaintsPerRow * kTexelsPerPaint, paintRows, 0, GL_RGBA,
                 GL_FLOAT, nullptr);
  }
  for (int first = 0; first < std::ssize(paints); first += Shaders::kPaintsPerRow) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first / Shaders::kPaintsPerRow,
                    std::min<int>(std::ssize(paints) - first, Shaders::kPaintsPerRow) * kTexelsPerPaint, 1, GL_RGBA,
                    GL_FLOAT, &paints[first]);
  }
  const int at = std::ssize(paints);
  if (withBackdrop)
    glTexSubImage2D(GL_TEXTURE_2D, 0, at % Shaders::kPaintsPerRow * kTexelsPerPaint, at / Shaders::kPaintsPerRow,
                    kTexelsPerPaint, 1, GL_RGBA, GL_FLOAT, &everywhere);
  glActiveTexture(GL_TEXTURE0);
}

unsigned Renderer::VariantToDrawWith(unsigned features) {
  const unsigned variant = Shaders::VariantFor(features), usual = Shaders::UsualVariant();
  const auto own = programs.find(variant);
  if (hasRested || variant == 0 || (variant & ~usual) != 0 || (own != programs.end() && own->second.isBuilt)) {
    return variant;
  }
  waitingVariants.insert(variant);
  return usual;
}

Renderer::Program& Renderer::ProgramFor(unsigned features) {
  const unsigned variant = Shaders::VariantFor(features);
  Program& program = programs[variant];
  if (!program.name) {
    program.name = LinkProgram(linker, variant);
    program.targetSize = glGetUniformLocation(program.name, "targetSize");
    hasNewPrograms = true;
  }
  return program;
}

void Renderer::UseProgram(unsigned features, glm::ivec2 targetSize) {
  Program& program = ProgramFor(VariantToDrawWith(features));
  program.isBuilt = true;
  glUseProgram(program.name);
  glUniform2f(program.targetSize, targetSize.x, targetSize.y);
}

void Renderer::Bind(const TexturePtr& texture, float pixelsPerTexel) {
  Upload& upload = uploads[texture.get()];
  if (!upload.name) upload.name = CreateTexture(GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, upload.name);

  PixelRect changed = texture->TakeChangedArea();
  const int halvings = texture->HalvingsToSend(pixelsPerTexel);
  // An expired source was another texture at the same address. One that is drawn larger than it was sent goes again.
  if (upload.source.expired() || upload.size != texture->Size() || halvings < upload.halvings) {
    // New storage takes a new name. A blank texture that has grown keeps what was sent to it.
    const bool hasGrown = !upload.source.expired() && texture->IsBlank();
    const bool hasStorage = upload.size != glm::ivec2(0);
    const GLuint earlier = hasStorage ? std::exchange(upload.name, CreateTexture(GL_LINEAR)) : 0;
    const glm::ivec2 grownSize = upload.size;
    upload = {texture, upload.name, texture->Size(), halvings};
    AllocateStorage(*texture, glm::max(texture->Size() >> halvings, 1));
    if (texture->IsBlank()) ClearBound(upload.name);
    if (earlier) {
      if (hasGrown) CopyIntoBound(earlier, grownSize);
      glDeleteTextures(1, &earlier);
    }
    changed = {0, 0, upload.size.x, upload.size.y};
    hasSentPixels = true;
  }
  if (texture->IsBlank()) {
    for (Texture::Written& part : texture->TakeWritten()) {
      SendWritten(part);
      hasSentPixels = true;
    }
    return;
  }
  if (changed.IsEmpty()) return;
  hasSentPixels = true;
  if (upload.halvings > 0) {
    SendFitted(*texture, upload.halvings);
    texture->DropPixels();
  } else {
    SendPixels(*texture, changed);
    if (!texture->IsChanging()) {
      SendSmallerLevels(*texture);
      texture->DropPixels();
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture->IsChanging() ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

// Storage made without pixels holds whatever it likes, and a blank texture starts transparent. Clearing it as a
// framebuffer costs no copy of its size.
void Renderer::ClearBound(unsigned name) {
  GLint drawnInto = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawnInto);
  GLboolean mask[4] = {};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  if (!clearing) glGenFramebuffers(1, &clearing);
  glBindFramebuffer(GL_FRAMEBUFFER, clearing);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glColorMask(mask[0], mask[1], mask[2], mask[3]);
  glBindFramebuffer(GL_FRAMEBUFFER, drawnInto);
}

void Renderer::CopyIntoBound(unsigned source, glm::ivec2 size) {
  GLint readFrom = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFrom);
  if (!clearing) glGenFramebuffers(1, &clearing);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, clearing);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size.x, size.y);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFrom);
}

// Halving a picture several times and doubling it again is a cheap and even blur.
void Renderer::BindBlurred(const Target& target) {
  const glm::ivec2 smallest(kBlurredWidth, std::max(kBlurredWidth * target.size.y / target.size.x, 1));
  int top = 0;
  while ((smallest.x << (top + 1)) < target.size.x && top + 1 < std::ssize(blurSteps)) ++top;
  for (int step = top; step >= 0; --step) {
    blurSteps[step].Resize(smallest << step);
    (step == top ? target : blurSteps[step + 1]).CopyTo(blurSteps[step]);
  }
  for (int step = 0; step < top; ++step) blurSteps[step].CopyTo(blurSteps[step + 1]);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glBindTexture(GL_TEXTURE_2D, blurSteps[top].texture);
}

void Renderer::DropUnusedTextures() {
  std::erase_if(uploads, [](const auto& entry) {
    if (entry.second.source.expired()) glDeleteTextures(1, &entry.second.name);
    return entry.second.source.expired();
  });
}
