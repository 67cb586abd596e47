#pragma once

#include "core/screens/node.h"

class Text;

/// Tells the user that a membership has just been opened. Closing it also clears the sales screens that led there.
class MemberOpenSuccNode : public Node {
 public:
  /// Opens it for the notice of a membership: its product, its new end time, and whether the level rose.
  static void OpenFor(int skuId, int64_t endTime, bool isCanShow);

  void Open() override;
  void Close(bool isActiveClose = true) override;

  /// Keeps the product, the end time and whether the upgrade hint may show, and sets the headline.
  void GetInfo(int skuId, int64_t endTime, bool isCanShow);
  /// Copies the text of a text id; an id the table lacks is copied as it stands.
  void CopyTxt(const std::string& id);
  /// Runs once the popup has closed. Opening forgets it, so bind it after opening.
  void BindCloseAction(Callback<> action) { m_CloseAction = std::move(action); }

 private:
  Ref<Text> title, describeTime;
  int skuId = 0;
  int64_t endTime = 0;
  bool isCanShow = false;
  Callback<> m_CloseAction;

  REFLECTED(MemberOpenSuccNode)
};
