#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/text_style.h"

class FontFace;

/// How one character is drawn. Lengths are in ems.
struct Glyph {
  /// Null for a character that draws nothing.
  FontFace* face = nullptr;
  unsigned index = 0;
  float advance = 0;
  /// Centres it in an advance that is not its own.
  float shift = 0;
  /// No font has the character, and this is the empty box.
  bool isMissing = false;
};

/// Which of its forms a character takes.
enum class GlyphForm {
  Usual,
  /// Quotation marks and dashes at their Western widths instead of one em.
  Western,
  Emoji,
};

/// Finds the font that has a character: `Service<Fonts>()`. A font is opened when it is first needed.
class Fonts {
 public:
  Fonts();
  ~Fonts();

  const Glyph& Find(char32_t character, FontFamily family, bool bold, GlyphForm form = GlyphForm::Usual);
  /// A glyph that shaping chose, by its index in its font.
  const Glyph& Indexed(FontFace* face, unsigned index);

  /// Unmaps what drawing glyphs read of the font files since the last call: a frame's new glyphs come from pages that
  /// few others need.
  void LetPagesGo();

  /// Starts reading the desktop's list of fonts on another thread, so that the first text need not wait for all of
  /// it. The fonts made next take what it read.
  static void StartReadingInstalled();

  /// Whether it is a mark that Chinese and Western text share, at different widths.
  static bool IsSharedPunctuation(char32_t character);

 private:
  struct Libraries;
  struct Query {
    std::string family;
    bool bold = false;
    /// If set, any font that has this character will do.
    char32_t character = 0;

    auto operator<=>(const Query&) const = default;
  };

  Glyph Choose(char32_t character, FontFamily family, bool bold, GlyphForm form);
  FontFace* FaceWith(char32_t character, FontFamily family, bool bold, GlyphForm form);
  FontFace* Installed(const Query& query);
  /// The face of our fonts that is made for the character's script, as Hebrew or Devanagari.
  FontFace* ScriptFace(char32_t character, FontFamily family, bool bold);
  FontFace* FigureFace(bool bold);
  FontFace* Open(const std::string& file, int index);

  std::unique_ptr<Libraries> libraries;
  /// By file and index; null for one that could not be opened.
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
  std::map<Query, FontFace*> matches;
  std::unordered_map<uint32_t, Glyph> glyphs;
  std::map<std::pair<FontFace*, unsigned>, Glyph> indexedGlyphs;
};
