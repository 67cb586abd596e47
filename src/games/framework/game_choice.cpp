/*
 * Shows one card for each variant of the current game and hands the player's pick to GameManager.
 * Both ways in go through Show, which rebuilds the cards; choosing a card changes only
 * `languageType`, and Confirm stores it and closes the panel. That closing is what
 * ChooseLanguageType waits for, while after ReChoice it is Confirm that requests the new play.
 */
#include "games/framework/game_choice.h"

#include "core/assets/bundle_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "games/framework/game.h"

using Games::Game;

REFLECT(GameModelItem, HotFixBaseInheritMono, toggle, img, nameText, SetStyle)
REFLECT(ChoiceGameModel, HotFixBaseInheritMono, content, item, ReChoice, Confirm)

namespace {

constexpr Color kPlainCard = Color::Rgb(0x9BBA47);
constexpr float kOffScale = 0.9f, kOffAlpha = 0.6f, kStyleSeconds = 0.15f;

std::vector<SpritePtr> VariantPictures(const Games::GameConfig& config) {
  const std::string path = Games::Catalogue::GetFolder(config.gameID) + "/Sprite/ModelPic";
  const BundlePtr bundle = BundleManager::Instance()->GetBundle(path);
  if (!bundle) EngineLog::Error("请检查路径文件是否存在" + path);
  std::vector<SpritePtr> pictures = bundle ? bundle->Sprites() : std::vector<SpritePtr>();
  if (std::ssize(pictures) < config.languageSwitchable)
    EngineLog::Error("缺少模式封面图，请在路径：" + path + "  下添加与配表数量对应的图片");
  // Makes the list exactly as long as the number of variants, since Show indexes it by variant.
  // With three variants and two pictures the third is null and its card turns plain; surplus
  // pictures are dropped.
  pictures.resize(config.languageSwitchable);
  return pictures;
}

}  // namespace

void GameModelItem::ToggleInit(bool isOn, const std::string& name, const SpritePtr& picture, Callback<> onChosen) {
  HOTFIX(isOn, name, picture, onChosen);
  nameText->SetText(name);
  img->SetSprite(picture);
  img->SetColor(picture ? Color::White() : kPlainCard);
  // The state is set silently and before the listener is added, so building the cards chooses
  // nothing. The style must then be applied by hand.
  toggle->SetIsOnWithoutNotify(isOn);
  SetStyle(isOn);
  // Runs for the card switched off too, which is only restyled; the card switched on reports the
  // choice.
  toggle->onValueChanged.Add(this, [this, onChosen](bool isChosen) {
    SetStyle(isChosen);
    if (isChosen) onChosen();
  });
}

void GameModelItem::SetStyle(bool isOn) {
  HOTFIX(isOn);
  Tween::Scale(Host(), isOn ? 1 : kOffScale, kStyleSeconds);
  Tween::Fade(Host(), isOn ? 1 : kOffAlpha, kStyleSeconds);
}

Routine ChoiceGameModel::ChooseLanguageType() {
  HOTFIX_ROUTINE();
  // Must come before the loop: it activates the panel, and the wait ends as soon as the panel is
  // inactive.
  Show(false);
  while (IsActive()) co_await NextFrame();
}

void ChoiceGameModel::ReChoice() {
  HOTFIX();
  Show(true);
}

void ChoiceGameModel::Show(bool restartsGame) {
  const Games::GameConfig& config = Game::Current()->GetConfig();
  const std::vector<SpritePtr> pictures = VariantPictures(config);
  isRechoosing = restartsGame;
  // Starting from the stored type means that confirming without a tap keeps it.
  languageType = static_cast<int>(GameManager::GetLanguageType());
  SetActive(true);
  content->DestroyChildren();
  for (int index = 0; index < config.languageSwitchable; ++index) {
    Instantiate(item, content)
        ->ToggleInit(index == languageType, Tr(config.modelNames[index]), pictures[index],
                     {this, [this, index] { languageType = index; }});
  }
}

void ChoiceGameModel::Confirm() {
  HOTFIX();
  // The type and the replay flag are set before the play is requested below.
  GameManager::SetLanguageType(static_cast<LanguageType>(languageType));
  GameManager::Instance()->isReplay = true;
  SetActive(false);
  if (isRechoosing) GameManager::Instance()->RequestPlay(false);
}
