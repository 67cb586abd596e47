#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class BookCover;
class BookModePanel;
class Text;
struct ReadingRequest;

/// One book: what it is about, whether it is on the shelf, and the way to start reading it.
class BibliographicDetailsNode : public Node {
 public:
  void OpenDetailNode(const protocol::BookDetail& bookDetail);
  void Close(bool isActiveClose = true) override;

  // For the reading page and its report, while they lie over this screen.
  void SetSiderValue(float value);
  /// The progress, in per cent.
  void SetReadNumValue(float value);
  /// Whether the book is on the shelf.
  void InitAddSucessBtn(bool isAddType);
  /// Asks the server again how many have read the book, once it has taken a reading of it.
  void CountReaders();

 private:
  void OnCreate() override;
  void ShowBook();
  Routine RequestBookDetail();
  void ShowReaders(int count);
  void ToggleShelf();
  ReadingRequest PrepareReading();
  void ShowLock();
  void Play();
  void BuyBook();
  void Teach();

  protocol::BookDetail data;
  Ref<BookCover> cover;
  Ref<Text> NameTxt, AutoTxt, ReadNumTxt, ContentTxt, TitleTxt;
  Ref<SceneObject> TypeItem, TypeItemPre, briefIntroductionBtn, Bookintroduction, NormalIcon, addSucessICon;
  Ref<BookModePanel> modeSelectionTr;
  Ref<SceneObject> modeIntroduction, guideNewBg;
  /// Shown, with its price, while the book is a boutique title that the user has not bought.
  Ref<SceneObject> lockedPrice;
  Ref<Text> lockedPriceText, playLabel;
  /// Runs for a moment after each start, while further taps are ignored.
  Routine startPause;

  REFLECTED(BibliographicDetailsNode)
};
