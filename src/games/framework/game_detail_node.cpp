/*
 * Fills and runs the screen shown before a game is played. GameManager hands a detail reply to
 * OpenGameDetailNode, which opens the screen or reuses the one that is open, and DoInit then
 * refills it: game, medals, grades, chooser and demonstration. The grade goes round in a circle:
 * DoInit writes it to GameManager's levelID, the chooser asks GameManager for another, and that
 * reply comes back through OpenGameDetailNode. Guide speech has one switch, PlayGudieAudio, which
 * playing, teaching and closing call to silence it.
 */
#include "games/framework/game_detail_node.h"

#include <algorithm>

#include "core/constants/constant_utils.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/comment_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/media/audio_manager.h"
#include "core/media/audio_sound_constant_utils.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/common_popup_node.h"
#include "engine/io/prefs.h"
#include "engine/media/video_player.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "games/framework/game.h"
#include "net/message_processor.h"
#include "widgets/kit/theme.h"
#include "widgets/plan/train_progress_group.h"
#include "widgets/scroll/scroll_rect_child_center.h"

using namespace protocol;
using Games::Game;

REFLECT(Games::GameAchievementItem, HotFixBaseInheritMono, border, icon, prossBg, nameText, introduceText, progressText,
        progress)
REFLECT(Games::GameAbilityItem, HotFixBaseInheritMono, image, text)
REFLECT(GameDetailNode, Node, g0Background, backgroundIcon, gameIcon, thisLevelIcon, nextLevelIcon, loadingContent,
        guideImage, gameName, gameDimension, gameConcept, maxScore, latestScore, thisLevelText, nextLevelText,
        achievementProgress, theory, theoryStretchExpandText, guideTxt, themeItem, scores, gradeCard,
        achievementItemsContainer, abilityItemsContainer, theoryArrow, chainLines, chainMarks, nextLevelBackground,
        achievementItemPrefab, abilityItemPrefab, trainProgressGroup, todayCard, trainGuide, guideAudioBtn,
        guideAudioOnObj, guideAudioOffObj, levelBtn, levelChange, themeRoot, firstGuide, caiGuide, movie, childCenter,
        videoPlayer, scrollRect, OnPlayClick, OnTeachClick, OnAchievementQuestionClick, OnTheoryExpandClick,
        OnGuideAudioClick, OnLevelClick, OnLevelChangeClick, discussBtn, discussNumTxt, OnDiscussClick)

namespace {

constexpr Color kSilhouette = Color::Rgb(0xB8BEC6), kAhead = Color::Rgb(0xE3E6EA);
constexpr int kShortTheoryLines = 2;
constexpr float kTurnSeconds = 0.2f, kGuideFadeSeconds = 0.5f, kPosterFadeSeconds = 0.5f;

}  // namespace

void Games::GameAchievementItem::Show(int64_t medalId, bool isFinished) {
  HOTFIX(medalId, isFinished);
  border->SetSprite(Games::Catalogue::GetMedalBorder(medalId));
  icon->SetSprite(Games::Catalogue::GetMedalIcon(medalId));
  for (const Ref<Image>& image : {border, icon}) image->SetMaterial(isFinished ? Material::Normal : Material::Grey, 1);
  icon->SetColor(isFinished ? Color::White() : kSilhouette.WithAlpha(0.6f));
  nameText->SetText(Games::Catalogue::GetMedalName(medalId));
  introduceText->SetText(Games::Catalogue::GetMedalIntroduce(medalId));
}

// `target` must be above 0, because the fill divides by it; ShowMedals drops the medals that would
// break this. With 3 of 4 the text is "3/4" and the fill 0.75, and the cast keeps the division
// from rounding down to 0.
void Games::GameAchievementItem::ShowProgress(int value, int target) {
  HOTFIX(value, target);
  progress->SetActive(true);
  progressText->SetText(Format("{0}/{1}", value, target));
  prossBg->SetFillAmount(static_cast<float>(value) / target);
}

void GameDetailNode::OpenGameDetailNode(const RequestGameDetail_S2C& detail, Callback<> closeAction) {
  HOTFIX_STATIC(detail, closeAction);
  Audio::Prepare();  // for the game that it starts
  NodeManager::CloseNode("TeachingNode", false);
  Ref<GameDetailNode> node = NodeManager::GetNode<GameDetailNode>();
  // A screen already on its way out is destroyed and not refilled, since new contents would vanish
  // with it.
  if (node && node->IsLeaving()) node->Host()->Destroy();
  if (!node) {
    node = NodeManager::OpenNode<GameDetailNode>();
    for (const char* name : {AssessmentHooks::kPromotionPlanNode, MembershipHooks::kSplashPayGuideNode})
      NodeManager::CloseNode(name, false);
  }
  node->DoInit(detail);
  node->backCloseAction = std::move(closeAction);
}

void GameDetailNode::Init() {
  HOTFIX();
  Node::Init();
  // Subscribed here and not in DoInit, which runs again at each refill and would add the handlers
  // a second time.
  MessageRoutes::ReplyTo(REQUEST_ABILITY_TRAINING_S2C).Add(this, &GameDetailNode::RequestAbilityTrainingS2C);
  childCenter->onItemChanged.Add(this, &GameDetailNode::OnLevelCentred);
  videoPlayer->onPrepared.Add(this, &GameDetailNode::ShowVideo);
}

void GameDetailNode::DoInit(const RequestGameDetail_S2C& detail) {
  HOTFIX(detail);
  GameManager& manager = *GameManager::Instance();
  const bool isTask = manager.IsTaskMode();
  // The guided look is for a user in task mode who has not finished the new guide: it shows the
  // train guide and hides the grade card.
  const bool isGuided = isTask && !NewGuideManager::Instance()->IsFinishNewGuide();
  // A reply for a grade picked in the chooser must not lower the chooser's limit. If the user
  // stands at grade 5 and picks 3, `level` stays 5 and levelID becomes 3, so the chooser still
  // offers 1 to 5.
  if (!detail.ischooselevel()) level = detail.level();
  // RequestPlay and CollectMedalRules read this, so the game starts at the grade that the screen
  // shows.
  manager.levelID = detail.level();

  ShowGame(manager.gameID);
  scores->SetActive(!isTask && detail.scoremax() != 0);
  maxScore->SetText(ToString(detail.scoremax()));
  latestScore->SetText(ToString(detail.newscore()));
  todayCard->SetActive(isTask);
  if (isTask) MessageProcessor::SendHttpMessage(REQUEST_ABILITY_TRAINING_C2S);
  TrainGameGuide(detail, isGuided);
  gradeCard->SetActive(!isGuided);
  ShowGrades(detail, ShowMedals(detail));
  ShowLevelButton(detail);
  discussBtn->SetActive(!isTask);
  ShowDiscussCount(detail.discusscount());
  SetDisplayInfo(manager.gameID);
  scrollRect->SetVerticalNormalizedPosition(1);
}

void GameDetailNode::OnDiscussClick() {
  HOTFIX();
  if (const auto& open = CommentHooks::Current().openComment) {
    open(std::to_string(GameManager::Instance()->gameID), GAME_DISCUSS_TYPE, {this, &GameDetailNode::ShowDiscussCount});
  }
}

void GameDetailNode::ShowDiscussCount(int64_t count) {
  discussNumTxt->SetText(CommentCountLabel(count));
  // No comments yet: the button shows no count rather than a red 0.
  discussNumTxt->Host()->Parent()->SetActive(count > 0);
}

void GameDetailNode::ShowGame(int gameId) {
  const Games::GameConfig* config = Games::Catalogue::GetGameConfig(gameId);
  g0Background->SetColor(Games::Catalogue::GetGameBackgroundFillColorForGameDetailNode(gameId));
  backgroundIcon->SetSprite(Games::Catalogue::GetGameBackgroundIconForGameDetailNode(gameId));
  gameIcon->SetSprite(Games::Catalogue::GetGameIcon(gameId));
  gameName->SetText(Games::Catalogue::GetGameName(gameId));
  gameDimension->SetText(Games::Catalogue::GetDimensionName(Games::Catalogue::GetDimension(gameId)));
  gameConcept->SetText(config ? Tr(config->gameConcept) : "");
  gameConcept->SetActive(!gameConcept->GetText().empty());
  theory->SetText(Games::Catalogue::GetTheory(gameId));
  abilityItemsContainer->DestroyChildren();
  for (const Games::GameAbility ability : Games::Catalogue::GetAbilities(gameId)) {
    const Ref<Games::GameAbilityItem> item = Instantiate(abilityItemPrefab, abilityItemsContainer);
    item->image->SetSprite(Games::Catalogue::GetAbilityIcon(ability));
    item->text->SetText(Games::Catalogue::GetAbilityName(ability));
  }
}

/// Gives the number of finished ones, which come first.
int GameDetailNode::ShowMedals(const RequestGameDetail_S2C& detail) {
  std::vector<GameMedal> medals(detail.medalgamelist().begin(), detail.medalgamelist().end());
  // A medal without a positive target has no progress to show and could make ShowProgress divide
  // by zero. It is dropped before the count, so it appears in neither number of the heading.
  std::erase_if(medals, [](const GameMedal& medal) { return Games::Catalogue::GetMedalTarget(medal.medalid()) <= 0; });
  // Stable, so the reply's order holds within both groups: A open, B finished, C open, D finished
  // becomes B, D, A, C, with `unfinished` pointing at A and a count of 2.
  const auto unfinished = std::stable_partition(medals.begin(), medals.end(), std::mem_fn(&GameMedal::isfinish));
  const int finishedCount = static_cast<int>(unfinished - medals.begin());

  achievementItemsContainer->DestroyChildren();
  for (const GameMedal& medal : medals) {
    const Ref<Games::GameAchievementItem> item = Instantiate(achievementItemPrefab, achievementItemsContainer);
    item->Show(medal.medalid(), medal.isfinish());
    item->ShowProgress(medal.currentvalue(), Games::Catalogue::GetMedalTarget(medal.medalid()));
  }
  achievementProgress->SetActive(!medals.empty());
  achievementProgress->SetText(Format(Tr("31007000280"), finishedCount, medals.size()));
  return finishedCount;
}

void GameDetailNode::ShowGrades(const RequestGameDetail_S2C& detail, int finishedCount) {
  const bool isTop = detail.nextlevel() == 0;
  // A grade picked in the chooser counts as passed. Otherwise it takes the top grade, where
  // nextlevel is 0, with as many finished medals as there are marks; below the top, finished
  // medals alone do not colour the last stretch.
  const bool isPassed = detail.ischooselevel() || (isTop && finishedCount == std::ssize(chainMarks));
  thisLevelText->SetText(Games::Catalogue::GetGradeName(detail.level()));
  thisLevelIcon->SetSprite(Games::Catalogue::GetGradeIcon(detail.level()));
  nextLevelText->SetText(isTop ? "通关" : Games::Catalogue::GetGradeName(detail.nextlevel()));
  nextLevelText->SetColor(isPassed ? Theme::kInk : Theme::kHint);
  nextLevelIcon->SetSprite(Games::Catalogue::GetGradeIcon(detail.nextlevel()));
  nextLevelIcon->SetMaterial(isPassed ? Material::Normal : Material::Grey, 1);
  nextLevelBackground->SetColor(isPassed ? Theme::kBrandTint : Theme::kPage);
  // With three marks and two finished medals, the first two lines and marks are coloured and the
  // third pair stays pale. chainLines needs an entry for each mark plus the closing one, which is
  // coloured after the loop.
  for (int place = 0; place < std::ssize(chainMarks); ++place) {
    const bool isDone = place < finishedCount;
    chainLines[place]->SetColor(isDone ? Theme::kBrand : kAhead);
    chainMarks[place]->SetColor(isDone ? Theme::kBrand : kAhead);
    chainMarks[place]->Host()->Child(0)->SetActive(isDone);
  }
  chainLines.back()->SetColor(isPassed ? Theme::kBrand : kAhead);
}

void GameDetailNode::ShowLevelButton(const RequestGameDetail_S2C& detail) {
  const Ref<NewGuideManager> guides = NewGuideManager::Instance();
  // At grade 1 there is nothing to choose from, and task mode offers no choice. A reply for a
  // picked grade keeps the button in any case, so a user who went down to grade 1 can go back up.
  const bool canChoose = detail.ischooselevel() || (detail.level() > 1 && !GameManager::Instance()->IsTaskMode());
  const bool isFirstTime = canChoose && !guides->IsFinished(ACTION_GAME_LEVEL_CHOOSE_GUID);
  levelBtn->SetActive(canChoose);
  firstGuide->SetActive(isFirstTime);
  caiGuide->SetActive(canChoose && !isFirstTime && detail.ishintchooselevel());
  if (isFirstTime) guides->SendMessageUserAction(ACTION_GAME_LEVEL_CHOOSE_GUID);
}

void GameDetailNode::SetDisplayInfo(int gameId) {
  HOTFIX(gameId);
  loadingContent->SetSprite(Games::Catalogue::GetGameDetailPic(gameId));
  // A fade still running for the previous video would go on raising the opacity after the reset
  // below, and cover the new still picture too early.
  Tween::Of(movie).Kill();
  Tween::Fade(movie, 0, 0).Complete();
  videoPlayer->Load(Format(ConstantUtils::AudioPlayGameDemoURL(), gameId));
}

void GameDetailNode::ShowVideo() { Tween::Fade(movie, 1, kPosterFadeSeconds); }

/// The demonstration plays only while nothing covers the screen.
void GameDetailNode::Update() {
  // The last sibling is drawn on top. Among three siblings, this screen plays at index 2 and
  // pauses at 0 or 1.
  const bool shouldPlay = videoPlayer->IsPrepared() && Host()->SiblingIndex() + 1 == Host()->Parent()->ChildCount();
  if (shouldPlay != videoPlayer->IsPlaying()) shouldPlay ? videoPlayer->Play() : videoPlayer->Pause();
}

void GameDetailNode::RequestAbilityTrainingS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestAbilityTraining_S2C& plan = msg.requestabilitytraining();
  trainProgressGroup->InitProgress(plan.todaytask(), false,
                                   std::vector(plan.gameidlist().begin(), plan.gameidlist().end()));
}

void GameDetailNode::TrainGameGuide(const RequestGameDetail_S2C& detail, bool isShowGuide) {
  HOTFIX(detail, isShowGuide);
  audioName = detail.dub();
  dubTime = detail.dubtime();
  guideTxt->SetText(Tr(std::to_string(detail.languagetips())));
  if (const SpritePtr picture = GetSpriteByDefaultAB(detail.icon())) guideImage->SetSprite(picture);
  guideAudioBtn->SetActive(!audioName.empty());
  trainGuide->SetActive(isShowGuide);
  Tween::Fade(trainGuide, isShowGuide, kGuideFadeSeconds);
  // Also called with false, which stops speech left over from the screen's previous contents.
  PlayGudieAudio(isShowGuide && !audioName.empty());
}

void GameDetailNode::PlayGudieAudio(bool isPlay) {
  HOTFIX(isPlay);
  // The old state is needed below: music is stopped only if this screen started it, so a call with
  // false on a silent screen leaves other music alone.
  const bool wasPlaying = std::exchange(isPlayAudio, isPlay);
  guideAudioOnObj->SetActive(isPlay);
  guideAudioOffObj->SetActive(!isPlay);
  // Cancels the pending end of an earlier start. With a dubTime of 8, a stop at 3 and a new start
  // at 5, the old delay would otherwise cut the second run off at 8 instead of 13.
  audioEnd.Stop();
  if (isPlay) {
    const std::string address = Format(AudioSoundConstantUtils::AudioNameTaskGuide(), audioName);
    AudioManager::Instance()->PlayMusicInBackground(MiscUtils::CheckAudio(address, audioName + ".mp3"), false);
    audioEnd = Delay(this, dubTime, [this] { PlayGudieAudio(false); });
  } else if (wasPlaying) {
    NativeMusicTools::StopMusic(true);
  }
}

void GameDetailNode::OnPlayClick() {
  HOTFIX();
  PlayGudieAudio(false);
  GameManager::Instance()->RequestPlay();
}

void GameDetailNode::OnTeachClick() {
  HOTFIX();
  PlayGudieAudio(false);
  GameManager::Instance()->TeachLocally();
}

void GameDetailNode::OnAchievementQuestionClick() {
  HOTFIX();
  CommonPopupNode::OpenCommonPopupNode(CommonPopupType::Achievement);
}

void GameDetailNode::OnTheoryExpandClick() {
  HOTFIX();
  theoryExpanded = !theoryExpanded;
  // 0 lifts the limit on lines. theoryExpanded starts as true, so the first tap folds the text.
  theory->SetMaxLines(theoryExpanded ? 0 : kShortTheoryLines);
  theoryStretchExpandText->SetText(theoryExpanded ? "收起" : "展开");
  Tween::Rotate(theoryArrow, theoryExpanded ? 0 : 180, kTurnSeconds);
}

void GameDetailNode::OnLevelClick() {
  HOTFIX();
  firstGuide->SetActive(false);
  caiGuide->SetActive(false);
  themeRoot->DestroyChildren();
  for (int grade = 1; grade <= level; ++grade) {
    const Ref<Text> item = Instantiate(themeItem, themeRoot);
    item->SetText(Games::Catalogue::GetGradeName(grade));
    // The object's name carries the grade: SetCenter is given it and OnLevelChangeClick parses it
    // back, so it must stay a plain number. With `level` 3 and levelID 2 the items are 1, 2 and 3,
    // centred on 2.
    item->Host()->SetName(std::to_string(grade));
  }
  levelChange->SetActive(true);
  childCenter->SetCenter(std::to_string(GameManager::Instance()->levelID));
}

// A distance of 0 gives the brand colour and 1 the hint colour, with a blend between, so the
// colours follow the scrolling.
void GameDetailNode::OnLevelCentred(const Ref<SceneObject>& item, float distance) {
  item->GetComponent<Text>()->SetColor(Lerp(Theme::kBrand, Theme::kHint, distance));
}

void GameDetailNode::OnLevelChangeClick() {
  HOTFIX();
  curSelect = ParseInt(childCenter->CurrentCenter()->Name());
  // The chooser closes without waiting for the reply; levelID changes when that reaches DoInit.
  GameManager::Instance()->RequestGameDetail(curSelect);
  levelChange->GetComponent<SecondaryWindow>()->Close();
}

void GameDetailNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  GameManager::Instance()->isReplay = false;
  PlayGudieAudio(false);
  Node::Close(isActiveClose);
  for (const char* commentDraft : {"SaveCommentCacheKey", "InputFieldHeight", "TransBottom"})
    Prefs::DeleteKey(commentDraft);
  // Taken out before it runs, so a second Close does not run it again.
  std::exchange(backCloseAction, {})();
}
