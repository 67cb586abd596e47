#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class BookCover;
class Text;

/// One book: what it is about, whether it is on the shelf, and the way to start reading it.
class BibliographicDetailsNode : public Node {
 public:
  void OpenDetailNode(const protocol::BookDetail& bookDetail);
  void Close(bool isActiveClose = true) override;

  // For the reading page and its report, while they lie over this screen.
  /// The progress, in per cent.
  void SetReadNumValue(float value);
  /// Whether the book is on the shelf.
  void InitAddSucessBtn(bool isAddType);

 private:
  void OnCreate() override;
  void ShowBook();
  Routine RequestBookDetail();
  void ToggleShelf();
  void Play();

  protocol::BookDetail data;
  Ref<BookCover> cover;
  Ref<Text> NameTxt, AutoTxt, ReadNumTxt, ContentTxt, TitleTxt;
  Ref<SceneObject> TypeItem, TypeItemPre, briefIntroductionBtn, Bookintroduction, NormalIcon, addSucessICon;

  REFLECTED(BibliographicDetailsNode)
};
