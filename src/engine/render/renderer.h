#pragma once

#include <set>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/program_linker.h"

/// Rasterises draw lists with OpenGL ES 3. It is a service, made on first use, so a run that draws nothing never loads
/// a driver. What it allocates there goes with the window's context.
class Renderer {
 public:
  Renderer();

  /// Draws on black into the frame, which `ReadFrame` and `ShowFrame` then use.
  void DrawFrame(const DrawList& list);
  /// Draws on transparency into a texture of the list's size. Its pixels in memory stay as they were.
  void DrawInto(const TexturePtr& texture, const DrawList& list);

  /// Draws on black into a target of its own, and reads it: the frame, and what the window was shown of it, stay as
  /// they were, as a picture of the screen at another size than the window's must leave them.
  Picture DrawApart(const DrawList& list);

  Picture ReadFrame() const;
  /// Waits until what has been drawn is done, as showing it on a window would.
  void Finish() const;
  /// Puts the frame on the window, with bars around it where their shapes differ: only what changed since the window
  /// last showed it, where the window keeps its picture.
  void ShowFrame();
  /// After a frame with new programs is shown, lets go of the code that the driver read to build them. Call it once
  /// the picture is out, which it need not wait for.
  void LetCompilerGo();
  /// Has the driver build the programs that the usual one stands in for, which then draw their own batches. Call it
  /// when the app rests.
  void BuildWaitingPrograms();

 private:
  /// A framebuffer with its colour texture and its stencil.
  struct Target {
    unsigned framebuffer = 0, texture = 0, stencil = 0;
    glm::ivec2 size{0};

    void Resize(glm::ivec2 newSize);
    void CopyTo(const Target& other) const;
    Picture Read() const;
    Picture Read(const PixelRect& area) const;
  };
  struct Program {
    unsigned name = 0;
    int targetSize = 0;
    /// Whether it has drawn, and so a software rasteriser has built its code.
    bool isBuilt = false;
  };
  struct Upload {
    std::weak_ptr<Texture> source;
    unsigned name = 0;
    glm::ivec2 size{0};
    /// How many times a picture was halved before it was sent: one drawn small need not be sent whole.
    int halvings = 0;
  };

  /// Draws the list, or only what it changes since `earlier` where that is given, which it then records.
  void Draw(const DrawList& list, Target& target, float clearAlpha, DrawList::Drawn* earlier = nullptr);
  /// Draws the frame's texture over the window's canvas area, turned over.
  void DrawFrameOnWindow(glm::ivec2 corner);
  void LinkShowingProgram();
  /// The triangles of the list that reach into `area`, each batch's in `drawnRanges`: a software rasteriser would
  /// shade the corners of those that the scissor cuts away whole, and set each of them up.
  std::span<const uint32_t> TrianglesIn(const DrawList& list, const PixelRect& area);
  /// Sends the list's vertices and paints, and the triangles of it that `indices` gives, with a backdrop after each:
  /// an opaque black rectangle over the whole target.
  void SendGeometry(const DrawList& list, std::span<const uint32_t> indices, bool withBackdrop);
  /// Clears a part of the frame, which the scissor leaves, by drawing the backdrop sent after the list's triangles
  /// from `firstIndex` on. A software rasteriser clears a part only by drawing over it with a program of its own,
  /// which it builds at the first such clear, 5 to 45 ms in the middle of a screen's frames; the backdrop is drawn by
  /// the plain program, whose build the first frame pays for.
  void DrawBackdrop(int firstIndex, glm::ivec2 targetSize);
  /// Whether the part of the list drawn again holds stencil masks, which the backdrop leaves as they are.
  bool DrawsMasks(const DrawList& list) const;
  /// Linked on first use.
  Program& ProgramFor(unsigned features);
  /// The batch's own program's variant, or the usual one's where that stands in for it.
  unsigned VariantToDrawWith(unsigned features);
  /// A software rasteriser builds a program's code at its first draw, some 5 ms a program, which the first frame would
  /// pay for each of the few that it draws with. Until the app rests, a batch whose own program is not yet built is
  /// drawn by the usual one, which has all the features of the cheaper ones and which the first frame builds anyway;
  /// but the plain one, which fills the most pixels and costs the least to build, always draws its own.
  void UseProgram(unsigned features, glm::ivec2 targetSize);
  /// Binds a spare to each slot, as for a batch without textures.
  void BindSpares();
  /// Binds it to the active unit, after sending whatever the card lacks of it. A picture is sent at about the size that
  /// it is drawn at, `pixelsPerTexel` of its own, or whole if that is 0.
  void Bind(const TexturePtr& texture, float pixelsPerTexel = 0);
  void BindBlurred(const Target& target);
  /// Makes the texture of that name, which is bound, transparent.
  void ClearBound(unsigned name);
  /// Copies the bottom left `size` texels of the texture `source` into the bound one, at the same place.
  void CopyIntoBound(unsigned source, glm::ivec2 size);
  void DropUnusedTextures();

  ProgramLinker linker;
  Target frame, offscreen;
  DrawList::Drawn drawnOnFrame;
  struct IndexRange {
    int first = 0, count = 0;
  };
  /// The triangles drawn of a list drawn in part, and where each batch's lie among them.
  std::vector<uint32_t> drawnIndices;
  std::vector<IndexRange> drawnRanges;
  /// What the frame has changed since the window showed it, and the sizes of the window and the frame then.
  PixelRect unshown;
  glm::ivec4 shownLayout{0};
  /// Whether the draw under way sent a texture's pixels, which may show anywhere.
  bool hasSentPixels = false;
  /// Each twice the size of the one before.
  std::array<Target, 8> blurSteps;

  /// A framebuffer for clearing textures.
  unsigned clearing = 0;
  /// Bound where a batch has no texture of its own, one for each slot. A software rasteriser builds a program for each
  /// set of kinds of texture that a draw has bound, those the draw does not read included; what a slot held last, or
  /// a spare of another kind than the slot holds when filled, would make such sets many.
  std::array<unsigned, DrawList::kTexturesPerBatch> spareSlots{};
  unsigned vertexArray = 0;
  /// The program that puts the frame on the window, and the vertex array, without arrays, that it draws with.
  unsigned showing = 0, showingVertices = 0;
  int paintRows = 0;
  /// Whether the backdrop has been drawn, and so its program built by the driver.
  bool hasBuiltBackdrop = false;
  /// Whether the app has rested, so that each program draws its own batches.
  bool hasRested = false;
  /// Those that the usual program has stood in for, linked with the frame that first drew them and built when the app
  /// rests.
  std::set<unsigned> waitingVariants;
  /// Whether a program was linked since the window last showed a frame.
  bool hasNewPrograms = false;
  std::unordered_map<unsigned, Program> programs;
  std::unordered_map<const Texture*, Upload> uploads;
};
