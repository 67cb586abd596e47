#pragma once

#include "reading/modes/multiple_text_position.h"
#include "util/hot_fix.h"

class Image;

/// The colours of a page that is being paced.
struct PacingColors {
  /// What has been read, what comes next in rhythmic mode, and the rest of the page.
  Color read, next, unread;
  /// Window mode: the newest window, and those before it.
  Color window, earlierWindows;
  /// The marker that the reader chose, the theme's accent, the cover of a block, and the paper.
  Color marker, accent, cover, paper;
};

/// Reveals the page in its text in the chosen mode and at the chosen pace, and asks for the next when it is read.
/// Its object must coincide with the text's.
class TypeWriteRound : public HotFixBaseInheritMono {
 public:
  /// Paces what the text holds now, which must have no tags, from its beginning.
  void SetStartGame(Pace newPace);
  /// Lets the clock run, or holds it.
  void StartEffect(bool isOpen) { isActive = isOpen; }
  void SetCharsPerSecond(double secondsPerCharacter) { pacer.SetSecondsPerCharacter(secondsPerCharacter); }
  /// Whether a page that has been read stays until the reader turns it.
  void SetTurePage(bool isPage) { IsTurnPage = isPage; }
  void SetColors(const PacingColors& newColors);

  /// The page has been read and its dwell time is over.
  bool IsRestRead() const { return pacer.IsPageRead() && restSeconds >= TurPageSpeed; }
  const Pacer& Progress() const { return pacer; }
  /// The characters that the reader has been shown on every page so far, and the seconds of pacing that they took.
  double CharactersRead() const { return charactersRead; }
  double SecondsPaced() const { return secondsPaced; }

  /// The seconds that a page stays once it has been read.
  float TurPageSpeed = 0;
  Signal<> onNextPageWanted;

 private:
  void Update() override;
  bool IsMode(ReadType wanted) const { return mode == wanted; }
  void Draw();
  void DrawText();
  void DrawMarkers();
  void DrawSideLines();
  /// The focus, moved on so that it cuts no Latin word.
  TextSpan Window() const;
  Rect WindowRect() const;
  /// Around the full width of the focus's rows.
  Rect RowsRect() const;
  void Place(const Ref<Image>& marker, const Rect& rect) const;

  Ref<Text> mTextWindow;
  Ref<MultipleTextPosition> underlines;
  /// The box over what is read of the row, and the dot under the newest window or character.
  Ref<Image> point, mWindowLinkBG;
  /// The bar under a row, the bar over its lower half, and a block's frame and cover.
  Ref<Image> mLinkPe, mTranslationLine, blockFrame, mCharactersReading;
  Ref<Image> mLineLeft, mLineRight, mLineImage;

  ReadType mode = ReadType::NONE;
  Pacer pacer;
  PacingColors colors;
  std::u16string words;
  std::vector<UnderlineProperty> rows;
  /// The left edge of each character of the page, and its right edge.
  std::vector<Vec2> edges;
  bool isActive = false, IsTurnPage = false;
  float restSeconds = 0;
  double charactersRead = 0, secondsPaced = 0;

  REFLECTED(TypeWriteRound)
};
