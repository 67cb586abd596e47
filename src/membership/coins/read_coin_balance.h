#pragma once

#include "util/hot_fix.h"

class Text;

/// The user's balance of reading coins on the bookshelf, which opens the top-up page.
class ReadCoinBalance : public HotFixBaseInheritMono {
 private:
  void OnCreate() override;
  void OnEnable() override;
  void Show(int readCoin);
  void OpenTopUp();

  Ref<Text> balanceText;

  REFLECTED(ReadCoinBalance)
};
