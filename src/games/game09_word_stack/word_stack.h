#pragma once

#include "util/hot_fix.h"
#include "zorl/core/pools.h"

class CanvasGroup;
class Random;
class Surface;
class Text;

namespace Games {

/// Decides whether a card's border takes a primary or a secondary colour: two or, by `thirdStepChance`, three
/// primary borders, then a secondary one, never the same secondary colour twice running.
class Game9BorderCycle {
 public:
  struct Pick {
    bool isSecondary = false;
    int index = 0;
  };
  Pick Next(int primaryCount, int secondaryCount, float thirdStepChance, Random& random);

 private:
  enum class State { PrimaryColor1, PrimaryColor2, PrimaryColor3, SecondaryColor };

  State state = State::PrimaryColor1;
  int previousSecondaryColorIndex = -1;
};

/// A word card of the stack. Only the newest card shows its word.
class Game9Item : public HotFixBaseInheritMono {
 public:
  void OnGetFromPool();
  void OnReleaseToPool();
  /// Colours and fades the card by how far it has sunk from `topY` towards `bottomY`, both in the stack's space.
  void OnPositionUpdated(float topY, float bottomY, const std::vector<Color>& gradientColors,
                         const std::vector<float>& gradientAlphas);
  void SetWord(const std::string& word);
  void SetBorder(Color color, float alpha);
  void HideWord();
  /// What a card does when the next one lands on it.
  void Cover(bool keepsBorder);
  float Top() const;
  float Bottom() const;

 private:
  Ref<CanvasGroup> canvasGroup;
  Ref<Surface> background, border;
  Ref<Text> text;

  REFLECTED(Game9Item)
};

/// The stack of word cards, shared by the game and its lesson. Its object's origin is where the newest card rests,
/// and its parent is the play area, whose bottom the stack reaches past.
class Game9Stack : public HotFixBaseInheritMono {
 public:
  /// A column of blank cards rises from below, if there are no cards.
  Routine CreateDefaultItemsIfNoItemExists();
  /// A card with the word falls from above the play area onto the stack, covers the card it lands on and pushes the
  /// stack down.
  Routine DropWord(std::string word);
  void HideTopWord();
  /// The card on top; there is one once the column has risen.
  Ref<SceneObject> Newest() const;
  /// The whole stack falls off the bottom, turning, and is gone.
  Routine Tumble();

 private:
  void OnCreate() override;
  Ref<Game9Item> TakeItem();
  Color NextColor();
  void UpdateItems();
  float AreaHeight() const;
  /// The top and the bottom of the play area, in the stack's space.
  float TopY() const;
  float BottomY() const;

  Ref<Game9Item> itemPrefab;
  float itemSpacing = 20;
  bool showBorderOnBecomeNonFirst = true;
  float thirdStepChance = 0.2f;
  /// Of a card at the top of the stack, and at the bottom of the play area.
  std::vector<Color> itemBackgroundGradientColors;
  std::vector<float> itemGradientAlphas;
  std::vector<Color> itemBorderPrimaryColors, itemBorderSecondaryColors;

  std::unique_ptr<Zorl::CoreModule::ObjectPool<Ref<Game9Item>>> itemPool;
  /// The lowest card first, the newest last.
  std::vector<Ref<Game9Item>> items;
  Game9BorderCycle borderCycle;

  REFLECTED(Game9Stack)
};

}  // namespace Games
