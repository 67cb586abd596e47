#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class ScrollRectChildCenter;
class Toggle;

/// The books that can be read in a mode, in a row that snaps; the one in the middle is chosen.
class ReaderBookRow : public HotFixBaseInheritMono {
 public:
  /// The server's books, followed by the user's imports once those are known.
  Routine Load(std::vector<protocol::BookDetail> books);
  /// Null while there is none.
  const protocol::BookDetail* Chosen() const;
  /// Of the chosen book, without line ends; 0 until it is on the device and counted.
  int CharacterCount() const { return AllTextNum; }

  Signal<> onCounted;

 private:
  void InitBookList();
  void AddCell(const protocol::BookDetail& book);
  void SetBookNamePos();
  void ListChanged(const Ref<SceneObject>& cell, float scaleSpaceToCenter);
  void Choose(int index);
  Routine YieldBookNum();
  void OnImportonClickEvent();

  Ref<ScrollRectChildCenter> bookListCenter;
  Ref<SceneObject> bookDetailPar, bookDetialPfb, addNewBookBtn, loading, tipsItemPar;
  Ref<Toggle> tipsItemPfb;

  std::vector<protocol::BookDetail> AddBooks;
  int chosenIndex = -1;
  std::string curChooseID;
  int AllTextNum = 0;
  Routine counting;

  REFLECTED(ReaderBookRow)
};
