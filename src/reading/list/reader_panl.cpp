/*
 * Builds the list of reading modes from the local table and opens a mode when it is tapped.
 * ReaderPanl groups the modes by ability and makes a ReaderTypeViewItem for each group, which in
 * turn makes a ReaderItem for each mode. Once the rows stand, the panel asks for the server's list
 * and stores it apart from them. The introduction window runs on its own, driven by its scroll
 * view.
 */
#include "reading/list/reader_panl.h"

#include "core/eternal_game_object.h"
#include "core/screens/home_screen.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/exchange.h"
#include "widgets/scroll/super_scroll.h"

REFLECT(ReaderItem, HotFixBaseInheritMono, readerIcon, readerName, readerSubName, OpenMode)
REFLECT(ReaderTypeViewItem, HotFixBaseInheritMono, idTxt, NumTxt, abilityTitle, idBg, readerItemPfb)
REFLECT(ReaderPanl, HotFixBaseInheritMono, viewItemPfb, ShowHelpInfo)
REFLECT(ReadIntroducePanl, SecondaryWindow, scrollView, tips, glances, PalyAnimEvent)

namespace {

/// Bronze, silver and gold.
constexpr Color kBadgeColors[] = {Color::Rgb(0xE6B799), Color::Rgb(0xE0E0EC), Color::Rgb(0xFDCF26)};
constexpr float kGlanceSeconds = 0.6f;
/// Lets the screen settle before the list is asked for.
constexpr double kRequestDelaySeconds = 0.2;

}  // namespace

void ReaderItem::InitDefault(const ReaderModel& nature) {
  HOTFIX(nature);
  readerID = nature.readId;
  Host()->SetName(ToString(readerID));
  readerIcon->SetSprite(ReaderManager::GetReaderIcon(readerID));
  readerName->SetText(ReaderManager::GetReaderName(readerID));
  readerSubName->SetText(ReaderManager::GetReaderSubName(readerID));
}

// This sends a request and opens nothing itself; the page follows when the server's reply arrives.
void ReaderItem::OpenMode() {
  HOTFIX();
  ReaderManager::Instance()->RequestReaderDetailC2S(readerID, ReadingType::ReaderFree);
}

// Needs at least one reader, since the first one supplies the row's speed.
void ReaderTypeViewItem::DefaultInit(int index, int abilityId, const std::vector<ReaderModel>& readers) {
  HOTFIX(index, abilityId, readers);
  idTxt->SetText(ToString(index));
  // Row 1 takes the first colour and row 3 the last; from row 4 on the badge keeps the prefab's
  // colour.
  if (index <= std::ssize(kBadgeColors)) idBg->SetColor(kBadgeColors[index - 1]);
  abilityTitle->SetText(Format("{0} > {1}", ReaderManager::GetReaderAbilityName(abilityId),
                               ReaderManager::GetReaderAbilitySubName(abilityId)));
  NumTxt->SetText(Format("{0}/每分钟", ReaderManager::GetMaxSpeed(readers.front().readId)));
  for (const ReaderModel& reader : readers) Instantiate(readerItemPfb)->InitDefault(reader);
}

void ReaderPanl::OnStart() {
  HOTFIX();
  std::map<int, std::vector<ReaderModel>> byAbility;
  for (const ReaderModel& mode : ReaderManager::Modes()) {
    // Classical reading has no page of its own: it is chosen on a book's.
    const bool isPaced = static_cast<ReadType>(mode.readId) != ReadType::CLASSICALREADING;
    if (isPaced && mode.planType == UserInfoModel::Instance()->PlanType())
      byAbility[mode.readTypeAbility].push_back(mode);
  }
  // The map is sorted by ability id, which decides the numbering: abilities 5, 2 and 9 become rows
  // 2, 1 and 3. Within a row the modes keep the table's order.
  int index = 0;
  for (const auto& [ability, readers] : byAbility) Instantiate(viewItemPfb)->DefaultInit(++index, ability, readers);
  if (!byAbility.empty()) SendRequest();
}

void ReaderPanl::SendRequest() {
  HOTFIX();
  // Started on an object other than the panel, so closing the panel does not stop the routine
  // midway. AskForList is static for that reason and reaches the panel through a Ref that it
  // tests.
  EternalGameObject::Instance()->StartRoutine(AskForList(this));
}

Routine ReaderPanl::AskForList(Ref<ReaderPanl> panel) {
  co_await WaitSeconds(kRequestDelaySeconds);
  // A panel that was closed or hidden during the wait costs no request.
  if (!panel || !panel->Host()->IsActive()) co_return;
  Exchange list(protocol::RequestReaderList_C2S(), true);
  co_await list;
  // Tested again, because the panel can disappear while the exchange is under way.
  if (panel && list.Succeeded()) panel->RequestReaderListS2C(list.Reply().requestreaderlist());
}

// The rows keep what the table gave them; the server's list is kept for whoever asks.
void ReaderPanl::RequestReaderListS2C(const protocol::RequestReaderList_S2C& msg) {
  HOTFIX(msg);
  if (msg.readerlistgenre().empty()) return;
  allReaders.clear();
  // A type can occur more than once in a reply, and its genres then gather in one entry in the
  // order received.
  for (const protocol::ReaderListGenre& genre : msg.readerlistgenre()) allReaders[genre.type()].push_back(genre);
}

void ReaderPanl::ShowHelpInfo() {
  HOTFIX();
  HomeScreen::Part<ReadIntroducePanl>()->SetActive(true);
}

// Goes back to the first page whenever the window is enabled.
void ReadIntroducePanl::OnEnableImpl() { scrollView->Init(scrollView->GetFirstItem(), false); }

void ReadIntroducePanl::PalyAnimEvent(const Ref<SceneObject>& page) {
  HOTFIX(page);
  // Dots and glances are matched to pages by index, so both lists need an entry for each page;
  // at() throws if one is short.
  tips.at(page->SiblingIndex())->SetIsOn(true);
  const Ref<SceneObject>& glance = glances.at(page->SiblingIndex());
  // Shrunk to nothing first, so that the growth plays again on a page seen before. OutBack swells
  // a little past full size before it settles.
  glance->SetScale(0);
  Tween::Scale(glance, 1, kGlanceSeconds).Ease(Ease::OutBack);
}
