#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class CataloguePager;
class Graphic;
class InputField;
class LibraryItem;
class Text;

/// The title of a recommended book. A tap opens its detail page.
class PrefebTypeItem : public HotFixBaseInheritMono {
 public:
  /// With `isSetCor`, in the highlight colour.
  void InitData(const protocol::BookDetail& book, bool isSetCor);

 private:
  void OpenDetail();

  protocol::BookDetail data;
  Ref<Text> textName;
  Ref<Graphic> ImageIcon;
  Color highlight;

  REFLECTED(PrefebTypeItem)
};

/// Searches the catalogue by title or author, and recommends books.
class ReadSearchInfoBookNode : public Node {
 public:
  void Init() override;
  void Open() override;
  /// Hides the way to the library, for a user who has come from there.
  void CloseLibrary() { GotoBookLibrary->SetActive(false); }

 private:
  void Changed(const std::string& str);
  void ClearKeyword();
  void Search(const std::string& newKeyword);
  void ShowResults();
  void RequestSearchC2S();
  void Generateobj(const protocol::Msg_S2C& reply);
  /// The recommendations show beside a list that has books, once some have come.
  void ShowRecommendations();
  void OpenLibrary();

  Ref<CataloguePager> pager;
  Ref<InputField> mInput;
  Ref<SceneObject> mCloseTextBtn, recommend, GotoBookLibrary;
  Ref<Text> resultTitle;
  std::vector<Ref<SceneObject>> cloudRows;
  Ref<PrefebTypeItem> ReaderTypeitem;
  Ref<LibraryItem> bookDetialPfb;
  std::vector<Ref<LibraryItem>> items;
  std::string keyword;
  /// The recommendations were asked for and did not come: they are asked again once books do.
  bool areRecommendationsLost = false;

  REFLECTED(ReadSearchInfoBookNode)
};
