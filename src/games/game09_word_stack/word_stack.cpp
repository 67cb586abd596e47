/*
 * Keeps a column of cards onto which words drop: the newest card rests at height 0 and the older
 * ones are pushed down. The items list runs from the lowest card to the newest, so back() is the
 * top card; DropWord, HideTopWord and Newest rely on this and need
 * CreateDefaultItemsIfNoItemExists to have run first. Cards come from a pool and return to it when
 * they sink far enough or when Tumble clears the stack. While the column rises or is pushed down,
 * colours and alpha are recomputed from each card's height.
 */
#include "games/game09_word_stack/word_stack.h"

#include "core/media/audio_manager.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/draw_until.h"

REFLECT(Games::Game9Item, HotFixBaseInheritMono, canvasGroup, background, border, text)
REFLECT(Games::Game9Stack, HotFixBaseInheritMono, itemPrefab, itemSpacing, showBorderOnBecomeNonFirst, thirdStepChance,
        itemBackgroundGradientColors, itemGradientAlphas, itemBorderPrimaryColors, itemBorderSecondaryColors)

namespace Games {
namespace {

constexpr const char* kDropSound = "Sound003";
constexpr float kRiseSeconds = 0.8f, kItemFallDuration = 0.2f, kItemFallOvershootMultiplier = 0.4f;
constexpr float kOtherItemMoveDownDuration = 0.2f, kOtherItemMoveDownOvershootMultiplier = 2;
constexpr float kIncorrectItemFallDuration = 0.8f, kIncorrectItemFallOvershootMultiplier = 1;
/// Degrees either way that a falling card turns.
constexpr float kMostTumble = 90;

void PlaySound(const char* name) { AudioManager::Instance()->PlayTempSound(name); }

}  // namespace

// state names the kind of the card about to be drawn, and each call moves it on: two primary
// cards, a third with the given chance, then a secondary one. A chance of 0 makes every third card
// secondary.
Game9BorderCycle::Pick Game9BorderCycle::Next(int primaryCount, int secondaryCount, float thirdStepChance,
                                              Random& random) {
  switch (state) {
    case State::PrimaryColor1: state = State::PrimaryColor2; return {false, random.Range(0, primaryCount)};
    case State::PrimaryColor2:
      state = random.Chance(thirdStepChance) ? State::PrimaryColor3 : State::SecondaryColor;
      return {false, random.Range(0, primaryCount)};
    case State::PrimaryColor3: state = State::SecondaryColor; return {false, random.Range(0, primaryCount)};
    case State::SecondaryColor: break;
  }
  state = State::PrimaryColor1;
  if (secondaryCount > 1) {
    previousSecondaryColorIndex = DrawUntil([&] { return random.Range(0, secondaryCount); },
                                            [this](int index) { return index != previousSecondaryColorIndex; },
                                            "two secondary borders in a row differ");
  } else {
    previousSecondaryColorIndex = 0;
  }
  return {true, previousSecondaryColorIndex};
}

void Game9Item::OnGetFromPool() {
  canvasGroup->SetAlpha(1);
  Host()->SetActive(true);
}

void Game9Item::OnReleaseToPool() {
  // Undoes the turn from Tumble; the lines below undo the hidden word and the border, since the
  // next user may get this same card.
  Host()->SetRotation(0);
  Host()->SetActive(false);
  canvasGroup->SetAlpha(0);
  SetBorder(Color::White(), 1);
  text->SetText("");
  text->SetAlpha(1);
  background->SetGradient({Color::White(), Color::White()});
}

void Game9Item::OnPositionUpdated(float topY, float bottomY, const std::vector<Color>& gradientColors,
                                  const std::vector<float>& gradientAlphas) {
  const auto shade = [&](float y) {
    return Lerp(gradientColors.at(0), gradientColors.at(1), InverseLerp(topY, bottomY, y));
  };
  background->SetGradient({shade(Top()), shade(Bottom())});
  const float sunk = InverseLerp(topY, bottomY, Host()->AnchoredPosition().y);
  // Cubed, so fading starts late: halfway down sunk is 0.5 and the alpha has moved only 0.125 of
  // its way.
  canvasGroup->SetAlpha(Lerp(gradientAlphas.at(0), gradientAlphas.at(1), sunk * sunk * sunk));
}

void Game9Item::SetWord(const std::string& word) { text->SetText(word); }

void Game9Item::SetBorder(Color color, float alpha) { border->SetColor(color.WithAlpha(alpha)); }

void Game9Item::HideWord() { text->SetAlpha(0); }

void Game9Item::Cover(bool keepsBorder) {
  HideWord();
  border->SetAlpha(keepsBorder ? 1 : 0);
}

float Game9Item::Top() const { return Host()->AnchoredPosition().y + Host()->Size().y / 2; }
float Game9Item::Bottom() const { return Host()->AnchoredPosition().y - Host()->Size().y / 2; }

void Game9Stack::OnCreate() {
  itemPool = std::make_unique<Zorl::CoreModule::ObjectPool<Ref<Game9Item>>>(
      [this] { return Instantiate(itemPrefab, Host()); }, [](const Ref<Game9Item>& item) { item->OnGetFromPool(); },
      [](const Ref<Game9Item>& item) { item->OnReleaseToPool(); });
}

float Game9Stack::AreaHeight() const { return Host()->Parent()->Size().y; }
// Edges of the play area in the stack's own coordinates: with a parent 1000 high and the stack at
// 100, they are 400 and -600.
float Game9Stack::TopY() const { return AreaHeight() / 2 - Host()->AnchoredPosition().y; }
float Game9Stack::BottomY() const { return -AreaHeight() / 2 - Host()->AnchoredPosition().y; }

// A falling card joins items only after landing, so DropWord updates that one itself.
void Game9Stack::UpdateItems() {
  for (const Ref<Game9Item>& item : items)
    item->OnPositionUpdated(0, BottomY(), itemBackgroundGradientColors, itemGradientAlphas);
}

Color Game9Stack::NextColor() {
  const auto pick = borderCycle.Next(std::ssize(itemBorderPrimaryColors), std::ssize(itemBorderSecondaryColors),
                                     thirdStepChance, Random::Shared());
  return (pick.isSecondary ? itemBorderSecondaryColors : itemBorderPrimaryColors).at(pick.index);
}

Ref<Game9Item> Game9Stack::TakeItem() {
  const Ref<Game9Item> item = itemPool->Get();
  item->Host()->SetAsLastSibling();
  return item;
}

Routine Game9Stack::CreateDefaultItemsIfNoItemExists() {
  HOTFIX_ROUTINE();
  if (!items.empty()) co_return;
  std::vector<Ref<Game9Item>> column;
  for (bool isPastBottom = false; !isPastBottom;) {
    const Ref<Game9Item> item = TakeItem();
    item->SetWord("");
    const float height = item->Host()->Size().y;
    // Built from the top down: with cards 200 high and a spacing of 10 the centres are 0, -210,
    // -420 and so on.
    item->Host()->SetAnchoredPosition(
        {0, column.empty() ? 0 : column.back()->Host()->AnchoredPosition().y - height - itemSpacing});
    // One card more once a card's top is below the play area.
    isPastBottom = !column.empty() && column.back()->Top() < BottomY();
    column.push_back(item);
  }
  // From here on the lowest card comes first, as items requires. Making each the last sibling in
  // turn puts higher cards in front, and the border cycle runs as if the cards had been dropped in
  // this order.
  std::ranges::reverse(column);
  for (const Ref<Game9Item>& item : column) {
    item->Host()->SetAsLastSibling();
    item->SetBorder(NextColor(), showBorderOnBecomeNonFirst ? 1 : 0);
  }
  items = column;
  PlaySound(kDropSound);
  for (const Ref<Game9Item>& item : items) {
    const float rest = item->Host()->AnchoredPosition().y;
    item->Host()->SetAnchoredPosition({0, rest - AreaHeight()});
    Tween::MoveAnchoredY(item->Host(), rest, kRiseSeconds).Ease(Ease::OutBack);
  }
  // The rises above are not awaited; this tween has their length, so it both recolours the cards
  // and waits for them.
  co_await Tween::Value(this, 0.f, 1, kRiseSeconds, [this](float) { UpdateItems(); });
}

Routine Game9Stack::DropWord(std::string word) {
  HOTFIX_ROUTINE(word);
  const Ref<Game9Item> item = TakeItem();
  item->SetBorder(NextColor(), 1);
  item->SetWord(word);
  const float height = item->Host()->Size().y;
  item->Host()->SetAnchoredPosition({0, TopY() + height / 2});
  const Ref<Game9Item> previous = items.back();
  // Distance between the centres of two neighbours: 100 + 10 + 100 = 210 for cards 200 high and a
  // spacing of 10.
  const float push = height / 2 + itemSpacing + previous->Host()->Size().y / 2;

  PlaySound(kDropSound);
  const Tween fall = Tween::MoveAnchoredY(item->Host(), 0, kItemFallDuration)
                         .Ease(Ease::OutBack, kDefaultOvershoot * kItemFallOvershootMultiplier)
                         .OnUpdate([this, item] {
                           item->OnPositionUpdated(0, BottomY(), itemBackgroundGradientColors, itemGradientAlphas);
                         });
  while (item->Bottom() > previous->Top() && !fall.IsOver()) co_await NextFrame();

  // The falling card has now touched the old top one, or its fall has ended; covering earlier
  // would hide the word before the card reached it.
  previous->Cover(showBorderOnBecomeNonFirst);
  for (const Ref<Game9Item>& below : items) {
    Tween::MoveAnchoredY(below->Host(), below->Host()->AnchoredPosition().y - push, kOtherItemMoveDownDuration)
        .Ease(Ease::OutBack, kDefaultOvershoot * kOtherItemMoveDownOvershootMultiplier);
  }
  // The targets were taken from current heights, so these moves have to finish before another word
  // drops.
  co_await Tween::Value(this, 0.f, 1, kOtherItemMoveDownDuration, [this](float) { UpdateItems(); });
  if (!fall.IsOver()) co_await fall;

  // Added only now, or the loop above would have pushed the new card down too.
  items.push_back(item);
  // Cards far below the play area go back to the pool, so the stack stays short.
  const float lowest = BottomY() - AreaHeight() / 2;
  // std::erase_if tests each card once, so none is released twice here. With an area 1000 high and
  // BottomY at -600, cards whose top is below -1100 go.
  std::erase_if(items, [&](const Ref<Game9Item>& card) {
    if (card->Top() >= lowest) return false;
    itemPool->Release(card);
    return true;
  });
}

void Game9Stack::HideTopWord() { items.back()->HideWord(); }

Ref<SceneObject> Game9Stack::Newest() const { return items.back()->Host(); }

Routine Game9Stack::Tumble() {
  HOTFIX_ROUTINE();
  PlaySound("Sound123");
  for (const Ref<Game9Item>& item : items) {
    Tween::MoveAnchoredY(item->Host(), item->Host()->AnchoredPosition().y - AreaHeight(), kIncorrectItemFallDuration)
        .Ease(Ease::InBack, kDefaultOvershoot * kIncorrectItemFallOvershootMultiplier);
    Tween::Rotate(item->Host(), Random::Shared().Range(-kMostTumble, kMostTumble), kIncorrectItemFallDuration)
        .Ease(Ease::Linear);
  }
  co_await WaitSeconds(kIncorrectItemFallDuration);
  // The pool must get the cards before the list is cleared; the empty list then makes
  // CreateDefaultItemsIfNoItemExists build a new stack.
  itemPool->Release(items);
  items.clear();
}

}  // namespace Games
