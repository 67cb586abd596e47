#include "devtools/drive/game_moves.h"

#include "devtools/drive/driver.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "games/framework/game_node.h"
#include "games/game01_span_recall/game1.h"
#include "games/game05_spelling/game5.h"
#include "games/game06_look_back/game6.h"
#include "games/game08_colour_words/game8.h"
#include "games/game11_symbol_places/game11.h"
#include "games/game12_largest_number/game12.h"

using namespace Games;

namespace {

constexpr float kLookBackThinkingSeconds = 1.5f;

/// The key of the next character, or any other.
Ref<SceneObject> Choose(const Game1& game, bool isRight) {
  if (!game.IsTyping()) return {};
  const std::string next = game.Answer().substr(game.CurrentValue().size(), 1);
  for (const auto& key : game.Host()->GetComponentsInChildren<Game1InputNumber>()) {
    if ((key->GetComponentInChildren<Text>()->GetText() == next) == isRight) return key->Host();
  }
  return {};
}

Ref<SceneObject> Choose(const Game5& game, bool isRight) {
  if (!game.Question()) return {};
  return game.Host()->FindDescendant(game.Question()->IsRight() == isRight ? "right" : "wrong");
}

Ref<SceneObject> Choose(const Game6& game, bool isRight) {
  if (Game::RoundSeconds() < kLookBackThinkingSeconds) return {};
  for (const auto& item : game.Items()) {
    if ((item->Model() == game.Answer()) == isRight) return item->Host();
  }
  throw std::runtime_error("the grid lacks the option");
}

Ref<SceneObject> Choose(const Game8& game, bool isRight) {
  return game.Host()->FindDescendant(game.Question().IsMatch() == isRight ? "match" : "mismatch");
}

Ref<SceneObject> Choose(const Game11& game, bool isRight) {
  for (const auto& item : game.Items()) {
    if (!item->isTapped && item->isTarget == isRight) return item->Host();
  }
  return {};
}

Ref<SceneObject> Choose(const Game12& game, bool isRight) {
  const Ref<SceneObject> circle = (isRight ? game.Items().back() : game.Items().front())->Host();
  if (!Game::GetGameNode()->GameSafeArea().Contains(circle->Position())) return {};
  return circle;
}

Ref<SceneObject> ChooseIn(const Ref<Game>& game, bool isRight) {
  if (const auto game1 = game.As<Game1>()) return Choose(*game1, isRight);
  if (const auto game5 = game.As<Game5>()) return Choose(*game5, isRight);
  if (const auto game6 = game.As<Game6>()) return Choose(*game6, isRight);
  if (const auto game8 = game.As<Game8>()) return Choose(*game8, isRight);
  if (const auto game11 = game.As<Game11>()) return Choose(*game11, isRight);
  if (const auto game12 = game.As<Game12>()) return Choose(*game12, isRight);
  throw std::logic_error(Format("game {0} has no moves", game->GameID()));
}

}  // namespace

bool MakeMove(Driver& driver, PlayerSkill skill) {
  const Ref<Game> game = Game::Current();
  if (!game || !game->IsGaming()) return false;
  const Ref<SceneObject> choice = ChooseIn(game, skill == PlayerSkill::Good);
  if (!choice) return false;
  driver.TapAt(choice->WorldRect().Center());
  return true;
}
