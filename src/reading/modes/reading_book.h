#pragma once

#include "util/hot_fix.h"

class Image;
class Text;

/// Shows a timed article in the bilateral style: each page stays for its share of the time, while two side lines grow
/// down it and a fill empties.
class ReadingBook : public HotFixBaseInheritMono {
 public:
  /// Cuts an article into pages by counting characters. A line end follows each paragraph that does not end its page.
  static std::vector<std::u16string> GetStingContent(std::u16string_view article, int NumberWords, int PageRows);
  /// How long each page stays: its share of the time that is left beside the changes, by the characters it shows.
  static std::vector<double> PageSeconds(const std::vector<std::u16string>& pages, double totalSeconds);

  /// Cuts the article to fit the text's box, shares out the seconds, and shows the first page.
  void PartitionArticle(const std::string& article, float tottleTime);
  /// Starts the show from the first page.
  void InitTime();

 private:
  Routine TurnPages();
  void ShowPage(const std::u16string& page);
  void SetBorder(float share);

  Ref<Text> articleText;
  Ref<Image> mLineLeft, mLineRight, mLineImage;
  /// The seconds for which the lines stand still before a page changes.
  int delayTime = 0;

  std::vector<std::u16string> articles;
  std::vector<double> pageSeconds;
  Routine show;

  REFLECTED(ReadingBook)
};
