#pragma once

#include "core/screens/node.h"

class Image;
class Text;

namespace SpringFestivalPackage2020 {

enum class SpringFestivalTodayContentItemType { Game, Reader, Tool };

/// One of today's items of a bought pack: a tap opens it, free.
class SpringFestivalTodayContentItem : public HotFixBaseInheritMono {
 public:
  void OnClick();

  SpringFestivalTodayContentItemType itemType = SpringFestivalTodayContentItemType::Game;
  OptionalRef<Image> image;
  OptionalRef<Text> text;
  int id = 0;

  REFLECTED(SpringFestivalTodayContentItem)
};

}  // namespace SpringFestivalPackage2020

/// The three-day pack: what each of its days brings, and the way to buy it or to use it.
class BuySpringFestivalPackageNode : public Node {
 public:
  static constexpr int SkuID = 2000040;

  /// `isAutoOpen` when nobody asked for it: then a bought pack only says so.
  static void OpenBuySpringFestivalPackageNode(bool isAutoOpen);

  void Open() override;

 private:
  void Refresh();
  void ReadPrice();
  void FillContents();
  void OnBuy();

  std::vector<Ref<SceneObject>> activationStates;
  std::vector<Ref<Image>> gameIcons, readerIcons;
  /// Under the games' icons, so that a child knows which games they are.
  std::vector<Ref<Text>> gameNames;
  std::vector<Ref<Text>> readerText1s, readerText2s;
  Ref<Image> toolIcon;
  Ref<SceneObject> buyButton, buyButtonTips;
  Ref<Text> buyButtonText, buyButtonTipsText;
  float _price = 0;
  std::string _itemName;
  bool isAutoOpen = false;

  REFLECTED(BuySpringFestivalPackageNode)
};
