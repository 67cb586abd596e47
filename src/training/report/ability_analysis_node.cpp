/*
 * Shows a user's abilities as a chart, one tab for each ability, and two lines of advice. Open
 * adds its listeners, sets up the tabs and sends the request; the reply fills the chart and
 * `abilityDescribes`, from which InitData draws the chosen tab. Advice comes from what was saved
 * on an earlier visit, and is picked and saved only if that can't be used. CloseNode reports the
 * sound guide and goes on to the daily report.
 */
#include "training/report/ability_analysis_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/game_hooks.h"
#include "core/media/audio_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "training/report/brain_chart.h"
#include "training/report/report_rules.h"
#include "training/report/task_report_node.h"

using namespace protocol;

REFLECT(AbilityIntroducePanl, HotFixBaseInheritMono, title, describe, gameIcons)
REFLECT(AbilityAnalysisNode, Node, abilityAnalysisItem, tabs, gameIcon, gameNameTxt, analysiseTitle, analysisExplain,
        adviceLine, loaded, failedState, advice, introducePanl, RequestAnalysis, IntroduceAbility, CloseNode)

namespace {

constexpr const char* kSound = "AbilityAnalyseSound";
constexpr const char* kColorSaveKey = "AbilityAnalysisNodeColorSaveKey";
constexpr float kPercent = 100;

}  // namespace

void AbilityIntroducePanl::Show(GameTypeAbility ability) {
  HOTFIX(ability);
  SetActive(true);
  title->SetText(GameHooks::Current().dimensionName(ability));
  describe->SetText(GameHooks::Current().dimensionIntroduce(ability));
  // Shows the icon whose object name equals the ability's text, so renaming an icon object would
  // hide it.
  for (const auto& icon : gameIcons) icon->SetActive(icon->Name() == ToString(ability));
}

void AbilityAnalysisNode::Open() {
  HOTFIX();
  Node::Open();
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_NOVICE_GUIDE);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_ABILITY_ANALYSIS_S2C,
                                              &AbilityAnalysisNode::RequestAbilityAnalysisS2C);
  MessageRoutes::ResultOf(REQUEST_ABILITY_ANALYSIS_C2S).failed.Add(this, [this] { failedState->SetActive(true); });
  MessageRoutes::ReplyTo(REQUEST_USER_ACTION_S2C).Add(this, &AbilityAnalysisNode::PlaySoundStatus);
  // The tabs come before the request because the reply is filtered by `gameAbilities`, which
  // InitTabInfo fills.
  InitTabInfo();
  RequestAnalysis();
  // The answer arrives in PlaySoundStatus, which decides whether to play the sound.
  RuntimeTool::SendMessageRequestUserAction(ACTION_ABILITY_MUSIC_GUIDE);
}

void AbilityAnalysisNode::InitTabInfo() {
  HOTFIX();
  // The map sorts the models by `gameOrder`. If two share an order, the later one replaces the
  // earlier, which then gets no tab.
  std::map<int, AbilityAnalysisModel> byOrder;
  for (const auto& [ability, model] : NewGuideManager::Instance()->AnalysisModelDic()) byOrder[model.gameOrder] = model;
  for (const auto& [order, model] : byOrder) {
    // Models beyond the number of tabs are left out. Tabs beyond the number of models get no
    // ability.
    if (gameAbilities.size() == tabs.size()) break;
    const Ref<Toggle>& tab = tabs[gameAbilities.size()];
    tab->GetComponentInChildren<Text>()->SetText(Tr(model.gameName));
    tab->onValueChanged.Add(this, [this](bool isOn) {
      // A change of tab turns one off and another on; only the one turned on redraws.
      if (isOn) InitData();
    });
    gameAbilities.push_back(static_cast<GameAbility>(model.id));
  }
}

void AbilityAnalysisNode::RequestAnalysis() {
  HOTFIX();
  failedState->SetActive(false);
  MessageProcessor::SendHttpMessage(REQUEST_ABILITY_ANALYSIS_C2S);
}

void AbilityAnalysisNode::RequestAbilityAnalysisS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestAbilityAnalysis_S2C& analysis = msg.requestabilityanalysis();
  loaded->SetActive(true);
  abilityAnalysisItem->InitAbilityInfo(analysis.censusability(), analysis.abilitytotal());
  abilityDescribes.assign(analysis.abilitydescribe().begin(), analysis.abilitydescribe().end());
  // Drops abilities that have no tab, so the advice is chosen only among those the user can look
  // up here.
  std::erase_if(abilityDescribes,
                [this](const auto& entry) { return std::ranges::count(gameAbilities, entry.ability()) == 0; });
  InitData();
  // Saved advice takes precedence over the new analysis; fresh advice is picked only when none
  // could be shown.
  if (!RefreshCacheDate()) InitGoodAndBad();
}

void AbilityAnalysisNode::PlaySoundStatus(const Msg_S2C& msg) {
  HOTFIX(msg);
  for (const ActionStatus& status : msg.requestuseraction().actions()) {
    // Plays only while the action is unfinished. CloseNode reports that action.
    if (status.action().type() == ACTION_ABILITY_MUSIC_GUIDE && !status.finish())
      AudioManager::Instance()->PlayTempSound(kSound);
  }
}

GameAbility AbilityAnalysisNode::ChosenAbility() const {
  // With no tab on, the index equals the number of tabs. `gameAbilities` is never longer than
  // that, so the result is READ_TOTAL, which InitData takes as nothing to draw.
  const auto index = std::ranges::find_if(tabs, [](const auto& tab) { return tab->IsOn(); }) - tabs.begin();
  return index < std::ssize(gameAbilities) ? gameAbilities[index] : READ_TOTAL;
}

void AbilityAnalysisNode::InitData() {
  HOTFIX();
  const GameAbility ability = ChosenAbility();
  if (ability == READ_TOTAL) return;
  // The lookup throws on a missing key, so a model's id must be the key it is stored under.
  const AbilityAnalysisModel model = NewGuideManager::Instance()->AnalysisModelDic().at(ability);
  const auto entry = std::ranges::find(abilityDescribes, ability, &AbilityDescribe::ability);
  const bool isTrained = entry != abilityDescribes.end();
  // An ability without an entry has not been trained: it shows the model's default game and a line
  // inviting the user to play.
  const int gameId = isTrained ? entry->gameid() : model.gameId;
  gameIcon->SetSprite(GameHooks::Current().gameIcon(gameId));
  // The icon's parent is hidden as well, so that no empty frame is left when the game has no
  // picture.
  gameIcon->Host()->Parent()->SetActive(gameIcon->GetSprite() != nullptr);
  gameNameTxt->SetText(GameHooks::Current().gameName(gameId));
  analysiseTitle->SetText(Tr(model.analysisTitle));
  // The share is shown as a whole percentage: 0.42 reads as 42.
  analysisExplain->SetText(
      isTrained ? Format(Tr(model.analysisExplain), ToString(ScaleOf(*entry) * kPercent, "F0"), entry->gamecount())
                : "还没有练过这项能力，玩一局就能看到分析。");
}

void AbilityAnalysisNode::InitGoodAndBad() {
  HOTFIX();
  const auto found = FindBestAndWeakest(abilityDescribes);
  // Without a best and a weakest ability nothing is saved, so the next reply tries again.
  if (!found) return;
  const auto guides = NewGuideManager::Instance();
  // Held in a local because `weak` refers into it until the texts are saved.
  const auto models = guides->AnalysisModelDic();
  const auto& [best, weakest] = *found;
  const AbilityAnalysisModel& weak = models.at(weakest.ability());
  const bool isWorker = UserInfoModel::Instance()->GuideProfession() == WORKER;
  guides->Set({Format(Tr(models.at(best.ability()).advantage), best.gamecount()),
               Format(Tr(PickTextId(isWorker ? weak.inferiorityWork : weak.inferiorityStudent)), weakest.gamecount())},
              "AnilityAnalysisDateKey", ConstantUtils::AbilityAnalysisNodeSaveKey);
  // Saved in the same order as the texts, strongest first, since RefreshCacheDate pairs the two
  // lists by index.
  guides->Set({ToString(best.ability()), ToString(weakest.ability())}, "AnilityAnalysisColorKey", kColorSaveKey);
  // Shows the new advice by reading it back, the same way as on a later visit.
  RefreshCacheDate();
}

// The advice is picked at random, so it is kept: a later visit shows the same.
bool AbilityAnalysisNode::RefreshCacheDate() {
  HOTFIX_VALUE();
  const auto texts = NewGuideManager::Instance()->Get(ConstantUtils::AbilityAnalysisNodeSaveKey);
  const auto abilities = NewGuideManager::Instance()->Get(kColorSaveKey);
  // Both lists need exactly one entry for each line. Otherwise nothing is shown, and the caller
  // picks new advice.
  if (texts.size() != adviceLine.size() || abilities.size() != adviceLine.size()) return false;
  // An ability that can't be parsed falls back to READ_TOTAL, and its text is still shown.
  for (size_t i = 0; i < adviceLine.size(); ++i)
    adviceLine[i].Show(texts[i], TryParseInt(abilities[i]).value_or(READ_TOTAL));
  advice->SetActive(true);
  return true;
}

void AbilityAnalysisNode::IntroduceAbility() {
  HOTFIX();
  // The cast relies on both enums giving an ability the same number.
  introducePanl->Show(static_cast<GameTypeAbility>(ChosenAbility()));
}

void AbilityAnalysisNode::PhysicClose() {
  HOTFIX();
  // An open introduction is closed first; the screen itself is left only by a further call.
  if (introducePanl->IsActiveSelf()) return introducePanl->SetActive(false);
  CloseNode();
}

void AbilityAnalysisNode::CloseNode() {
  HOTFIX();
  RuntimeTool::SendMessageUserAction(ACTION_ABILITY_MUSIC_GUIDE);
  NodeManager::OpenNode<TaskReportNode>(true, true);
}

void AbilityAnalysisNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // Stopped here rather than in CloseNode, so that the sound also ends when the screen is closed
  // in another way.
  AudioManager::Instance()->StopTargetTempSound(kSound);
  CloseTaskScreens();
}
