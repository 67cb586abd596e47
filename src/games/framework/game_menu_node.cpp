/*
 * Shows the sound switches and the ways out of a running round, and passes the player's choice on
 * to the managers or to the game's choice panel. Opening copies the mute state into the toggles,
 * and their handlers write changes back. The lesson, replay and quit buttons go through Dismiss
 * first and act only if it closed the menu.
 */
#include "core/media/audio_manager.h"
#include "core/screens/node_manager.h"
#include "engine/ui/toggle.h"
#include "games/framework/game.h"
#include "games/framework/game_choice.h"
#include "games/framework/game_node.h"

using Games::Game;

/// The menu over a running game: sound, the lesson, playing again and leaving. The game goes on beneath it.
class GameMenuNode : public Node {
 public:
  void Open() override;

 private:
  void OnSeeTeachingButtonClick();
  void OnReplayButtonClick();
  void OnGameQuitButtonClick();
  void OnChangeModelClick();
  // The toggle says on where the manager stores mute, hence the negation here and in Open.
  void OnSoundToggleValueChanged(bool isOn) { AudioManager::Instance()->SetSoundMute(!isOn); }
  void OnMusicToggleValueChanged(bool isOn) { AudioManager::Instance()->SetMusicMute(!isOn); }
  /// False, with the menu left open, while it is moving.
  bool Dismiss();

  Ref<Toggle> soundToggle, musicToggle;
  Ref<SceneObject> btnChangeModel;

  REFLECTED(GameMenuNode)
};

REFLECT(GameMenuNode, Node, soundToggle, musicToggle, btnChangeModel, OnSeeTeachingButtonClick, OnReplayButtonClick,
        OnGameQuitButtonClick, OnChangeModelClick, OnSoundToggleValueChanged, OnMusicToggleValueChanged)

void GameMenuNode::Open() {
  HOTFIX();
  Node::Open();
  soundToggle->SetIsOn(!AudioManager::Instance()->GetSoundMute());
  musicToggle->SetIsOn(!AudioManager::Instance()->GetMusicMute());
  // The current game can be null, so it is tested before its config is read; a languageSwitchable
  // of 0 or 1 hides the button.
  btnChangeModel->SetActive(Game::Current() && Game::Current()->GetConfig().languageSwitchable > 1);
}

bool GameMenuNode::Dismiss() {
  if (animationMian->isSwitchAnimPlaying) return false;
  Close(false);
  return true;
}

void GameMenuNode::OnSeeTeachingButtonClick() {
  HOTFIX();
  if (Dismiss()) GameManager::Instance()->TeachLocally();
}

void GameMenuNode::OnReplayButtonClick() {
  HOTFIX();
  if (Dismiss()) GameManager::Instance()->RequestPlay(false);
}

void GameMenuNode::OnGameQuitButtonClick() {
  HOTFIX();
  if (!Dismiss()) return;
  // In task mode the replay flag is cleared before the game's screen closes; elsewhere it is left
  // as it was.
  if (GameManager::Instance()->IsTaskMode()) GameManager::Instance()->isReplay = false;
  NodeManager::CloseNode<GameNode>();
}

void GameMenuNode::OnChangeModelClick() {
  HOTFIX();
  Close(true);
  Game::GetGameNode()->choiceGameModel->ReChoice();
}
