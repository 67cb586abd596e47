#pragma once

#include "core/reading/reading_request.h"
#include "core/screens/node.h"

class Text;
class VideoPlayer;

/// What the six teaching pages share: a demonstration on a sample passage with its captions, the mode's video, and the
/// way on to the book.
class ReadingTeachingNode : public Node {
 public:
  /// Characters in a row of the passage.
  static constexpr int SFont = 16;

  /// Opens the page of the request's mode, which must be a paced one.
  static void OpenFor(const ReadingRequest& reading);

 protected:
  /// The demonstration's rhythm.
  struct Script {
    int steps = 0;
    float stepSeconds = 0.5f;
    /// Taken before the captions; the rest come after them.
    int openingSteps = 1;
  };

  virtual Script GetScript() const = 0;
  /// Shows the passage and the markers after so many steps, 1 or more.
  virtual void ShowStep(int step) = 0;
  virtual std::u16string Passage() const;

  int Length() const { return static_cast<int>(Passage().size()); }
  int RowCount() const { return (Length() + SFont - 1) / SFont; }
  /// Shows so many characters, with `tail` after them.
  void Reveal(int count, const std::string& tail = "");
  /// Around the characters from `start` up to `end`, which lie in one row or fill whole ones.
  Rect RectOf(int start, int end) const;
  Rect RowRect(int row) const { return RectOf(row * SFont, std::min((row + 1) * SFont, Length())); }
  void Place(int marker, const Rect& rect);

 private:
  void GetReadData(const ReadingRequest& reading);
  Routine Demonstrate(float delay);
  void ShowCaption(int index);
  void OnResetEvent();
  void OnPlayEvent();
  void OnBookPlayBtnAudioEvent();
  void Update() override;

  Ref<Text> titleTxt, mPositionText;
  std::vector<Ref<SceneObject>> captions, markers;
  Ref<SceneObject> mBlurMask, PlayBtn, mMaskObj;
  Ref<VideoPlayer> videoPlayer;

  ReadingRequest request;
  Routine demonstration;

  REFLECTED(ReadingTeachingNode)
};
