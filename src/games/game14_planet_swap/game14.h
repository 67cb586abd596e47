#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class Image;
class Random;
class Surface;

namespace Games {

/// The phase of a round: the player chooses planets, watches them swap, then finds them.
enum class Game14Type { IsSelect, IsChange, IsGame };

struct Game14RoundConfig : RoundPositiveRoundConfig {
  explicit Game14RoundConfig(const Json& row);

  int starsNum, targetNum;
  /// The first swap's seconds, what each later one takes off, and the least.
  float changeTime, changeTimeDown, changeTimeMin;
  /// Swap steps in a round, and pairs that swap at once.
  int changeNum, changeGroup;
};

/// The seconds of each swap step: from the first, shorter each step, but never below the least.
std::vector<float> SwapDurations(const Game14RoundConfig& round);
/// The places of the planets that swap in one step, in pairs: the chosen ones first when `withTargets`, then others
/// drawn until there are `2 * changeGroup`, shuffled.
std::vector<int> PickSwaps(const std::vector<int>& targets, int starsNum, int changeGroup, bool withTargets,
                           Random& random);

/// A place on a ring of `count`, clockwise from the top.
Vec2 RingPlace(int index, int count, float radius);
/// Two planets trade places at once, along arcs to either side, so that they pass side by side.
void SwapAlongArcs(const Ref<SceneObject>& a, const Ref<SceneObject>& b, Vec2 aPlace, Vec2 bPlace, float seconds);

/// One of two tiles of stars that drift left without end: a tile that has gone by its whole width moves behind the
/// other.
class Game14ItemBgMove : public HotFixBaseInheritMono {
 private:
  void OnStart() override;
  void Update() override;

  Ref<SceneObject> second;
  /// Units a second.
  float speed = 0;
  /// The tile that starts out of view, behind the other.
  bool startsBehind = false;

  REFLECTED(Game14ItemBgMove)
};

/// A planet of the ring.
class Game14Item : public HotFixBaseInheritMono, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override;
  void Init(const SpritePtr& sprite, Color ringColor);
  void Light();
  void HideRing();
  void Choose();
  void ShowRight();
  void ShowWrong();

  /// Its place on the ring, which a swap changes.
  int index = 0;
  bool isTarget = false, isWrong = false, isTapped = false;

 private:
  Ref<Image> icon;
  Ref<Surface> enter;
  Ref<SceneObject> rightIcon, wrongIcon;
  Color dimColor, wrongColor;

  REFLECTED(Game14Item)
};

/// Planet swap: choose planets on a ring, follow them as pairs swap places faster and faster, and tap them again.
class Game14 : public GameOf<Game14RoundConfig> {
 public:
  void OnItemClick(const Ref<Game14Item>& item);
  Game14Type Phase() const { return curType; }
  const std::vector<Ref<Game14Item>>& Items() const { return game14Items; }
  /// A planet chosen, or tapped in the search, shows at once, though only a find scores.
  std::string AnswerShown() const override;

 private:
  Routine Init() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  bool IsRoundOver() const override { return roundOver; }
  void OnPopulateMedalData(MedalTasks& medals) override;
  std::optional<std::string> OnPopulateFirstTaskGameString() override;

  void CreateStars(int starCount);
  Vec2 SlotPosition(int index) const { return RingPlace(index, std::ssize(game14Items), radius); }
  Routine BeginChange();
  void MoveOnce(float seconds, bool withTargets);
  void ShowHint(const std::string& prompt) const;
  void HideHint() const;

  Ref<Game14Item> prefab;
  /// The ring's line, which the hint keeps above.
  Ref<SceneObject> stage, bottom, ring, root;
  std::vector<SpritePtr> sprites;
  /// One a picture: the colour of its planets' ring.
  std::vector<Color> colors;

  float radius = 0;
  std::vector<Ref<Game14Item>> game14Items;
  Game14Type curType = Game14Type::IsChange;
  int count = 0;
  bool roundOver = false;
  float findStart = 0;
  /// The seconds of finding, from the last swap on, in the rounds found without a mistake.
  Pace findPace;
  int rightCount = 0, sumCount = 0;

  REFLECTED(Game14)
};

}  // namespace Games
