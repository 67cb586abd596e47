/*
 * Turns a character with its family, weight and form into a face, a glyph index and an advance,
 * and caches the answer. `Find` goes to `Choose` on a miss, and `Choose` asks `FaceWith` for the
 * first face, in a fixed order, that has the character. Candidates come from fontconfig through
 * `Installed` or from the content folder through `FigureFace`, and both end in `Open`, which keeps
 * one face per file and index. `StartReadingInstalled` helps only if called before a `Fonts` is
 * made, as the constructor otherwise loads the font list itself.
 */
#include "engine/text/font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <future>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/text/font_face.h"

namespace {

constexpr const char* kSans = "Noto Sans CJK SC";
constexpr const char* kSerif = "Noto Serif CJK SC";
// The same designs, but with narrow quotation marks.
constexpr const char* kWesternSans = "Noto Sans CJK JP";
constexpr const char* kWesternSerif = "Noto Serif CJK JP";
constexpr const char* kEmoji = "Noto Color Emoji";

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr float kTabWidth = 1;

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

/// The desktop's fonts, as `Fonts::StartReadingInstalled` reads them.
std::future<FcConfig*>& InstalledBeingRead() {
  static std::future<FcConfig*> reading;
  return reading;
}

FcConfig* TakeInstalled() {
  std::future<FcConfig*>& reading = InstalledBeingRead();
  // `get` waits for the reading thread if need be and leaves the future invalid, so the list has
  // one owner and a later `Fonts` loads its own.
  return reading.valid() ? reading.get() : FcInitLoadConfigAndFonts();
}

/// Skin tones count too, as joining them to their emoji would take a shaper.
bool IsInvisible(char32_t character) {
  const auto category = u_charType(character);
  return category == U_CONTROL_CHAR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR ||
         u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         u_hasBinaryProperty(character, UCHAR_EMOJI_MODIFIER);
}

bool IsFullWidth(char32_t character) {
  const int width = u_getIntPropertyValue(character, UCHAR_EAST_ASIAN_WIDTH);
  // A non-spacing mark may count as wide too, such as the combining kana voicing mark U+3099, but
  // keeps its own advance.
  return (width == U_EA_WIDE || width == U_EA_FULLWIDTH) && u_charType(character) != U_NON_SPACING_MARK;
}

void SetAdvance(Glyph& glyph, float advance) {
  // The shift needs the old advance, so it is set first: a glyph of 0.5 em widened to 1 moves
  // right by 0.25.
  glyph.shift = (advance - glyph.advance) / 2;
  glyph.advance = advance;
}

}  // namespace

struct Fonts::Libraries {
  Libraries() {
    if (!config || FT_Init_FreeType(&freeType)) throw std::runtime_error("Cannot start the font libraries");
  }
  ~Libraries() { FT_Done_FreeType(freeType); }

  std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config{TakeInstalled(), FcConfigDestroy};
  FT_Library freeType = nullptr;
};

Fonts::Fonts() : libraries(std::make_unique<Libraries>()) {}
// Members go in reverse order, so the faces are destroyed before `libraries`, whose FreeType
// handle they were opened with.
Fonts::~Fonts() = default;

void Fonts::StartReadingInstalled() {
  std::future<FcConfig*>& reading = InstalledBeingRead();
  if (!reading.valid()) reading = std::async(std::launch::async, FcInitLoadConfigAndFonts);
}

bool Fonts::IsSharedPunctuation(char32_t character) {
  return character > kNoBreakSpace && std::u32string_view(U"‘’“”—―…·").find(character) != std::u32string_view::npos;
}

const Glyph& Fonts::Find(char32_t character, FontFamily family, bool bold, GlyphForm form) {
  // Bold takes bit 0, the form bits 1 and 2, the family bits 3 and 4, and the character the rest.
  // A fifth family or form would run into its neighbour's bits. For a family of value 0, a bold
  // Western 'A' is 65 << 5 | 1 << 1 | 1 = 2083.
  const uint32_t key = character << 5 | static_cast<int>(family) << 3 | static_cast<int>(form) << 1 | bold;
  const auto found = glyphs.find(key);
  if (found != glyphs.end()) return found->second;
  // References into an `unordered_map` survive rehashing, so the glyph returned stays valid while
  // others are added.
  return glyphs.emplace(key, Choose(character, family, bold, form)).first->second;
}

const Glyph& Fonts::Indexed(FontFace* face, unsigned index) {
  const auto [entry, isNew] = indexedGlyphs.try_emplace({face, index});
  if (isNew) entry->second = {.face = face, .index = index, .advance = face->Advance(index), .isMissing = index == 0};
  return entry->second;
}

Glyph Fonts::Choose(char32_t character, FontFamily family, bool bold, GlyphForm form) {
  // Must come before `IsInvisible`, which would take a tab for a control character and give it no
  // width.
  if (character == '\t') return {.advance = kTabWidth};
  if (character == kNoBreakSpace) character = ' ';
  // The box-drawing line fills its em, so that a Chinese dash, which is written twice, has no gap.
  if (character == U'—' && form != GlyphForm::Western) character = U'─';
  if (IsInvisible(character)) return {};

  Glyph glyph{.face = FaceWith(character, family, bold, form)};
  glyph.isMissing = !glyph.face;
  // The sans face lends its glyph for a character that no candidate has; without even that face,
  // the glyph stays empty with no advance.
  if (glyph.isMissing) glyph.face = Installed({kSans, bold});
  if (!glyph.face) return glyph;
  glyph.index = glyph.face->GlyphIndex(character);
  glyph.advance = glyph.face->Advance(glyph.index);

  if (IsFullWidth(character) || (form != GlyphForm::Western && IsSharedPunctuation(character))) SetAdvance(glyph, 1);
  if (family == FontFamily::Figure && character >= '0' && character <= '9') {
    // Digits share the widest one's advance, so a changing number keeps its width.
    SetAdvance(glyph, glyph.face->WidestDigit());
  }
  // Only now, since the face was needed to measure the space: it keeps its advance but draws
  // nothing.
  if (u_isUWhiteSpace(character)) glyph.face = nullptr;
  return glyph;
}

FontFace* Fonts::FaceWith(char32_t character, FontFamily family, bool bold, GlyphForm form) {
  FontFace* found = nullptr;
  // Fontconfig answers with its nearest match, not necessarily the family asked for, so each
  // candidate must prove that it has the character.
  const auto has = [&](FontFace* face) { return found = face && face->GlyphIndex(character) ? face : nullptr; };
  const bool isWestern = form == GlyphForm::Western;
  const bool isEmoji = form == GlyphForm::Emoji || u_hasBinaryProperty(character, UCHAR_EMOJI_PRESENTATION);

  if (isEmoji && has(Installed({kEmoji}))) return found;
  if (family == FontFamily::Figure && (isWestern || !IsSharedPunctuation(character)) && has(FigureFace(bold))) {
    return found;
  }
  if (family == FontFamily::Serif && has(Installed({isWestern ? kWesternSerif : kSerif, bold}))) return found;
  if (has(Installed({isWestern ? kWesternSans : kSans, bold})) || has(Installed({kEmoji}))) return found;
  if (has(ScriptFace(character, family, bold))) return found;
  // The last resort names the character in the query, which makes one fontconfig search per
  // character instead of one per family and weight.
  return has(Installed({"sans-serif", bold, character}));
}

FontFace* Fonts::ScriptFace(char32_t character, FontFamily family, bool bold) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(character, &status);
  // Characters shared between scripts, such as most punctuation, have no script font to look for.
  if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED) return nullptr;
  const std::string name = uscript_getName(script);
  if (family == FontFamily::Serif) {
    if (FontFace* serif = Installed({"Noto Serif " + name, bold}); serif && serif->GlyphIndex(character)) return serif;
  }
  return Installed({"Noto Sans " + name, bold});
}

FontFace* Fonts::Installed(const Query& query) {
  // The new entry starts as null, so a query that fails below is remembered and not searched
  // again.
  const auto [entry, isNew] = matches.try_emplace(query);
  if (!isNew) return entry->second;

  const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family.c_str()));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, query.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  if (query.character) {
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, query.character);
    FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters);
    // The pattern holds its own reference to the set, so ours can go.
    FcCharSetDestroy(characters);
  }
  FcDefaultSubstitute(wanted.get());

  FcResult result;
  const Pattern match(FcFontMatch(libraries->config.get(), wanted.get(), &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  // `file` belongs to `match`, and is copied into a string for `Open` before the pattern is
  // destroyed.
  return entry->second = Open(reinterpret_cast<const char*>(file), index);
}

FontFace* Fonts::FigureFace(bool bold) {
  const char* name = bold ? "barlow-condensed-bold.woff" : "barlow-condensed-regular.woff";
  return Open(Engine::Options().contentFolder / "fonts" / name, 0);
}

void Fonts::LetPagesGo() {
  for (const auto& [file, face] : faces) {
    if (face) face->LetPagesGo();
  }
}

FontFace* Fonts::Open(const std::string& file, int index) {
  const auto [entry, isNew] = faces.try_emplace({file, index});
  try {
    // If this throws, the entry stays null, so a broken file is tried and logged once.
    if (isNew) entry->second = std::make_unique<FontFace>(libraries->freeType, file, index);
  } catch (const std::runtime_error& error) {
    EngineLog::Error(error.what());  // The next font in line stands in for it.
  }
  return entry->second.get();
}
