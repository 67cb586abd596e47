/*
 * Runs the home screen: tabs whose panels are created on first use and slide past one another, and
 * the guides that point users to features. A change of tab goes through the toggles: OpenMainNode
 * switches one on, the listener from Init calls Select, and Select creates the panel, starts the
 * slide and tells the panel. The number of the current tab is kept in defaultTabNum, which
 * CloseOverlay and the next Select rely on. NewGuideManager and Prefs remember which guides a user
 * is done with.
 */
#include "home/main_node.h"

#include "core/assets/bundle_manager.h"
#include "core/constants/constant_utils.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/library_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/platform/push_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/main_tip.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "engine/ui/toggle.h"
#include "util/log_utils.h"
#include "util/platform/native_device.h"
#include "widgets/eye_shied_pnl.h"

REFLECT(MainNode, Node, tab, parent, intervalMask, readTabGuide, hand, mainTips, OpenMainNode, ReadTabIknowBtnClick)

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kHandTravelSeconds = 1, kHandPressSeconds = 0.35f, kHandPressedScale = 0.8f;

}  // namespace

Ref<MainNode> MainNode::Find() { return NodeManager::GetNode<MainNode>(); }

void MainNode::Init() {
  HOTFIX();
  Node::Init();
  LogUtils::Log("设备码: " + NativeDevice::UniqueIdentifier());
  const auto user = UserInfoModel::Instance();
  const std::string referralKey = ConstantUtils::fissionActiveTip + user->UserId();
  // Written once for each VIP user: a key that exists is left alone, whatever its value.
  if (user->IsVip() && !Prefs::HasKey(referralKey)) Prefs::SetString(referralKey, "show");
  PushManager::Instance()->LoginAfterInit();

  const auto guides = NewGuideManager::Instance();
  guides->OldUserAutoFinishAllGuide();
  guides->AllFinishGuide();
  guides->IsSCLockAllFinishGuide();
  if (user->IsSCLock()) {
    guides->SendMessageUserAction(protocol::ACTION_MORE_MODE_GUIDE);
    guides->SendMessageUserAction(protocol::ACTION_BREATH_TOOL_GUIDE);
  }

  for (TabEntry& entry : tab) {
    // The listener keeps a reference to the entry itself, so the entries must stay where they are
    // after Init.
    entry.toggle->onValueChanged.Add(this, [this, &entry](bool isOn) {
      if (isOn) Select(entry);
    });
  }
  EyeShiedPnl::OpenEyeShieldPnl(UserInfoModel::IsSetEyeshield());
  MainTipMangeer::Instance()->Init();
  for (const auto& tip : mainTips) tip->Init();
  // Comes last, so that whoever waits for it finds the tabs wired and the tips set up.
  Initialised().Invoke();
}

void MainNode::OpenMainNode(int tabIndex) {
  HOTFIX(tabIndex);
  if (const TabEntry* entry = FindTab(tabIndex)) entry->toggle->SetIsOn(true);
}

bool MainNode::CloseOverlay() {
  HOTFIX_VALUE();
  const TabEntry* current = FindTab(defaultTabNum);
  return current && current->panel->CloseOverlay();
}

MainNode::TabEntry* MainNode::FindTab(int number) {
  const auto entry = std::ranges::find(tab, number, &TabEntry::number);
  return entry == tab.end() ? nullptr : &*entry;
}

void MainNode::Select(TabEntry& next) {
  const bool isFirstTime = !next.panel;
  if (isFirstTime)
    next.panel = BundleManager::Instance()->GetGameObjectByUI(next.panelTemplate, parent)->GetComponent<TabPanel>();
  // The exchange stores the new number and hands back the old one in a single step. Going from tab
  // 1 to tab 3 finds tab 1 as the previous entry, and since 1 is less than 3 the new panel comes
  // in from the right.
  const TabEntry* previous = FindTab(std::exchange(defaultTabNum, next.number));
  next.panel->SetActive(true);
  // Selecting the current tab again, or the starting tab for the first time, has nothing to slide
  // away.
  if (previous && previous != &next) SetPanlAnim(previous->panel, next.panel, previous->number < next.number);
  next.panel->OnTabSelected(isFirstTime);

  if (next.number != kShelfTab) return LibraryHooks::Current().libraryTip(false);
  NewGuideManager::Instance()->SendMessageUserAction(protocol::ACTION_USER_BOOKSHELF_GUID);
  ShowLibraryGuide(0);
}

void MainNode::SetPanlAnim(const Ref<TabPanel>& leaving, const Ref<TabPanel>& coming, bool isDirect) {
  HOTFIX(leaving, coming, isDirect);
  const float side = isDirect ? Screen::Width() : -Screen::Width();
  const std::string id = "MainNode.slide";
  // Ends a slide that is still running, which hides the panel that was leaving. On a quick change
  // from A to B and back, that is A, the panel now coming in, so it has to be activated again
  // after this line.
  Tween::WithId(id).Complete();
  coming->SetActive(true);
  coming->Host()->SetAnchoredPosition({side, 0});
  Tween::MoveAnchoredX(coming, 0, kSlideSeconds).RealTime().Id(id);
  Tween::MoveAnchoredX(leaving, -side, kSlideSeconds).RealTime().Id(id).OnComplete([leaving] {
    leaving->SetActive(false);
  });
}

void MainNode::ShowReadTabGuide() {
  // Asking again while the hand is moving or the guide is showing does nothing.
  if (!pointing.IsRunning() && !readTabGuide->IsActiveSelf()) pointing = StartRoutine(HeadAnim());
}

Routine MainNode::HeadAnim() {
  HOTFIX_ROUTINE();
  co_await WaitUntil{[this] { return NodeManager::GetLastNode() == this; }};
  // Checked after the wait, since the guide may have been finished meanwhile, and before the mask
  // goes up, so leaving here doesn't keep the screen masked.
  if (NewGuideManager::Instance()->IsFinished(protocol::ACTION_READER_NEW)) co_return;
  SetIntervalMaskStatus(true);
  hand->SetActive(true);
  co_await Tween::Move(hand, FindTab(kShelfTab)->toggle->Host()->WorldRect().Center(), kHandTravelSeconds);
  // Two loops back and forth make one press: 0.35 seconds down to 0.8 of the size and 0.35 seconds
  // back.
  co_await Tween::Scale(hand, kHandPressedScale, kHandPressSeconds).Loops(2, LoopType::Yoyo);
  hand->SetActive(false);
  OpenMainNode(kShelfTab);
  ReadTabGuide(!NewGuideManager::Instance()->IsFinished(protocol::ACTION_READER_NEW));
  SetIntervalMaskStatus(false);
}

void MainNode::ReadTabGuide(bool isShow) {
  HOTFIX(isShow);
  // While the screen is inactive, hiding is skipped as well as showing.
  if (IsActive()) readTabGuide->SetActive(isShow);
}

void MainNode::SetIntervalMaskStatus(bool isShow) { intervalMask->SetActive(isShow); }

void MainNode::ReadTabIknowBtnClick() {
  HOTFIX();
  ReadTabGuide(false);
  NewGuideManager::Instance()->SendMessageUserAction(protocol::ACTION_READER_NEW);
  LibraryHooks::Current().sendBooksGuide(!NewGuideManager::Instance()->IsFinished(protocol::ACTION_SEND_BOOK_GUIDE));
}

void MainNode::ShowPersonalizedNode() {
  HOTFIX();
  const auto guides = NewGuideManager::Instance();
  const auto user = UserInfoModel::Instance();
  // The offer waits until the guides for new users are done, and stops once its own guide is
  // finished.
  if (guides->IsFinished(protocol::ACTION_PERSON_CUSTOM_BUY_VIP_GUIDE) || !guides->IsFinishNewGuide()) return;
  // The offer belongs to the membership feature, and opens by its name.
  if (!user->IsVip() && user->IsSCLock()) NodeManager::OpenNode(MembershipHooks::kPersonalizedNode);
}

void MainNode::ShowLibraryGuide(int bookId) {
  HOTFIX(bookId);
  const auto user = UserInfoModel::Instance();
  if (Prefs::GetInt(ConstantUtils::GuideTrainTarget + user->UserId()) == kShelfTab) return;
  // Nothing is recorded here, so these users can still get the tip later, when a call brings a
  // book. Selecting the shelf tab passes 0 and therefore doesn't show it to them.
  if (user->IsReadCoinNewUser && bookId <= 0) return;
  // The two kinds of user have separate keys: for the id 42 they are ShowLibraryGuide_42 and
  // ShowLibraryGuide42. A user who changes from one kind to the other can see the tip once more.
  const std::string key = (user->IsReadCoinNewUser ? "ShowLibraryGuide_" : "ShowLibraryGuide") + user->UserId();
  if (Prefs::GetInt(key) == 1) return;
  Prefs::SetInt(key, 1);
  LibraryHooks::Current().libraryTip(true);
}
