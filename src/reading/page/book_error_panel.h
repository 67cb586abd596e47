#pragma once

#include "util/hot_fix.h"

class Toggle;

/// Lets the reader tell the server what is wrong with the current page. Activate its object to show it.
class BookErrorPanel : public HotFixBaseInheritMono {
 public:
  void SetSubject(int64_t newBookId, std::string newPageText);

 private:
  void OnDisable() override;
  void OnKindToggled(int kind);
  void OnConFimBtnEvent();

  /// In the order of `protocol::BookErrorType`.
  std::vector<Ref<Toggle>> choices;
  /// In the order in which they were chosen.
  std::vector<int> bookErrorTypes;
  int64_t bookId = 0;
  std::string pageText;

  REFLECTED(BookErrorPanel)
};
