#pragma once

#include "engine/scene/component.h"
#include "engine/text/text_style.h"

class PageTable;
class Text;

/// A sheet of paper with a page of the book on it, a running head and a foot.
class PageSheet : public Component {
 public:
  /// The room that the text has.
  Vec2 BoxSize() const { return box->Size(); }
  void SetHead(const std::string& title, const std::string& speed);
  void SetTypeface(FontFamily family);
  /// Sets the page in one colour, with its rows spread so that a full page fills the box, and its foot.
  void Show(const PageTable& pages, int page, int fontSize, Color ink, double percent);
  /// The foot alone: the page's number of all, and how much of the book is read.
  void ShowPlace(const PageTable& pages, int page, double percent);
  /// Takes the look that another sheet has at this moment.
  void CopyFrom(const PageSheet& other);

 private:
  Ref<SceneObject> box, grid;
  Ref<Text> text, mBookTitle, speedText, mDisplayPageNum, mReadingProgress;

  REFLECTED(PageSheet)
};
