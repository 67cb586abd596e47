/*
 * Runs the thirty-day reading challenge from sign-up to completion. OpenChallenge asks the server
 * for the user's state and passes the reply to the sign-up or the progress screen, which keeps a
 * copy and draws itself from it. Both screens send the sign-up through SendJoin, guarded by a flag
 * of their own. The progress screen redraws its totals, status and strip of days from each new
 * reply, and uses stored keys to show a celebration just once.
 */
#include "activities/challenge/challenge_nodes.h"

#include "core/assets/multilingual_manager.h"
#include "core/hooks/assessment_hooks.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/ui_utils.h"
#include "engine/base/date_time.h"
#include "engine/base/random.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"

REFLECT(ChallengeEntry, HotFixBaseInheritMono, joinIcon, Open)
REFLECT(ChallengeDayItem, HotFixBaseInheritMono, stute1, stute2, dayNum, pross)
REFLECT(ChallengeApplyNode, Node, btn1, btn2, joinNum, sps, icons, Join)
REFLECT(ChallengeReadNode, Node, itemTf, itemParent, sps, icons, stute1, stute2, stute3, dayFinish, dayUnFinish,
        joinNum, finishNum, finishPross, finishDay, breakDay, allPross, dayPross, caParent, ca1, ca2, OpenRules,
        OpenMedals, JoinAgain)

using namespace protocol;

namespace {

constexpr int kChallengeDays = 30;
constexpr float kDailySeconds = 900;
constexpr float kCellWidth = 180, kStripLead = 240;
constexpr float kCelebrationSeconds = 2;
/// The medal wall's page of campaign medals.
constexpr int kCampaignMedals = 3;
constexpr const char* kDayShown = "isFinishTodayReading";
constexpr const char* kAllShown = "isFinishTodayReadingAll";

// The flag belongs to the calling screen and is set before sending, so a second tap sends nothing.
// The progress screen clears its own in InidDay.
void SendJoin(bool& isSend) {
  if (isSend) return;
  isSend = true;
  MessageProcessor::SendHttpMessage(REQUEST_USER_JOIN_30_CHALLENGE_ACTIVE_C2S);
}

/// The bookshelf's entry shows whether the user takes part.
void MarkEntry(bool isJoined) {
  // The entry may be absent from the home screen, in which case there is nothing to mark.
  if (const auto entry = HomeScreen::Part<ChallengeEntry>()) entry->joinIcon->SetActive(isJoined);
}

}  // namespace

void OpenChallenge() {
  MessageProcessor::RequestActive(READING_30_CHALLENGE_ACTIVE,
                                  {AppLifetime(), [](const Msg_S2C& reply) {
                                     // A reply without the challenge's data opens no screen and
                                     // leaves the entry's mark as it was.
                                     if (!reply.requestactiveinfo().has_reading30challengeactiveinfo()) return;
                                     const auto& info = reply.requestactiveinfo().reading30challengeactiveinfo();
                                     MarkEntry(info.isjoinchallenge());
                                     info.isjoinchallenge() ? ChallengeReadNode::OpenNode(info)
                                                            : ChallengeApplyNode::OpenNode(info);
                                   }});
}

void ChallengeEntry::Open() {
  HOTFIX();
  OpenChallenge();
}

// The pictures are taken by value, because drawn ones are erased to avoid repeats and the caller's
// list must stay whole. With fewer pictures than icons, the remaining icons keep the look they
// had.
void ShowParticipants(std::vector<SpritePtr> sps, const std::vector<Ref<Image>>& icons) {
  for (const Ref<Image>& icon : icons) {
    if (sps.empty()) return;
    const int index = Random::Shared().Range(0, static_cast<int>(sps.size()));
    icon->SetSprite(sps[index]);
    sps.erase(sps.begin() + index);
  }
}

// Sign-up

void ChallengeApplyNode::OpenNode(const Reading30ChallengeActiveInfo& info) {
  HOTFIX_STATIC(info);
  const auto node = NodeManager::OpenNode<ChallengeApplyNode>();
  if (!node) return;
  node->reading30Challenge = info;
  // A participant can also get here, through OpenRules, and then sees btn2 in place of btn1.
  node->btn1->SetActive(!info.isjoinchallenge());
  node->btn2->SetActive(info.isjoinchallenge());
  node->joinNum->SetText(Format(Tr("31049000020"), info.joinpersoncount()));
}

void ChallengeApplyNode::Init() {
  HOTFIX();
  Node::Init();
  ShowParticipants(sps, icons);
}

void ChallengeApplyNode::Join() {
  HOTFIX();
  SendJoin(isSend);
}

// Progress

void ChallengeReadNode::OpenNode(const Reading30ChallengeActiveInfo& info) {
  HOTFIX_STATIC(info);
  // A progress screen that exists already is filled again instead of opened twice, as happens
  // after JoinAgain.
  Ref<ChallengeReadNode> node = NodeManager::GetNode<ChallengeReadNode>();
  if (!node) node = NodeManager::OpenNode<ChallengeReadNode>();
  if (!node) return;
  node->info = info;
  node->InidDay();
}

void ChallengeReadNode::Init() {
  HOTFIX();
  Node::Init();
  ShowParticipants(sps, icons);
}

void ChallengeReadNode::OpenRules() {
  HOTFIX();
  // The rules are on the sign-up screen, which is given the same data.
  ChallengeApplyNode::OpenNode(info);
}

void ChallengeReadNode::OpenMedals() {
  HOTFIX();
  AssessmentHooks::Current().openMedals(kCampaignMedals);
}

void ChallengeReadNode::JoinAgain() {
  HOTFIX();
  SendJoin(isSend);
}

/// After a sign-up, this screen takes the place of the sign-up screen.
void ChallengeReadNode::EnterAnimationEndAction() {
  HOTFIX();
  Node::EnterAnimationEndAction();
  // Closed only when the animation has ended, so the old screen does not vanish while this one is
  // still coming in.
  if (const auto apply = NodeManager::GetNode<ChallengeApplyNode>()) apply->Close(false);
}

void ChallengeReadNode::Celebrate(const Ref<SceneObject>& celebration) {
  caParent->SetActive(true);
  // Both are set, so that a celebration shown earlier does not appear beside the new one.
  ca1->SetActive(celebration == ca1);
  ca2->SetActive(celebration == ca2);
  UIUtils::DelayExecuteAction(this, kCelebrationSeconds, [this] { caParent->SetActive(false); });
}

void ChallengeReadNode::InidDay() {
  HOTFIX();
  // New data has arrived, so the user may send a sign-up again.
  isSend = false;
  joinNum->SetText(Format(Tr("31049000020"), info.joinpersoncount()));
  const int days = info.finishdays();
  // The cast prevents whole division, which would give 0 until the last day. After 12 days the bar
  // stands at 0.4 and the text below reads "40%".
  allPross->SetFillAmount(days / static_cast<float>(kChallengeDays));
  finishPross->SetText(Format("{0:F0}%", days * 100.0 / kChallengeDays));
  const ActiveStatus status = info.activestatus();
  stute1->SetActive(status == NOT_FINISH);
  stute2->SetActive(status == FINISH);
  stute3->SetActive(status == DISCONTINUE);
  // Only the presence of the key counts. It is written before the celebration starts, so later
  // redraws do not repeat it.
  if (status == FINISH && !Prefs::HasKey(kAllShown)) {
    Prefs::SetString(kAllShown, "");
    Celebrate(ca2);
  } else if (status == NOT_FINISH) {
    const bool isTodayDone = info.isfinishtodayreading();
    dayUnFinish->SetActive(!isTodayDone);
    dayFinish->SetActive(isTodayDone);
    finishDay->SetText(Format(Tr("31049000310"), days));
    finishNum->SetText(Format(Tr("31049000190"), info.todayfinishcount()));
    // Seconds read today as a share of fifteen minutes: 450 fill half of the bar.
    dayPross->SetFillAmount(info.todayreadingtime() / kDailySeconds);
    // The device's date is part of the key, so each day gets its own and can celebrate once.
    const std::string todayKey = kDayShown + DateTime::Now().ToString("yyyy - MM - dd");
    if (isTodayDone && !Prefs::HasKey(todayKey)) {
      Prefs::SetString(todayKey, "");
      Celebrate(ca1);
    }
  } else if (status == DISCONTINUE) {
    // The day after the last finished one is the day that was missed: with 4 days done it shows 5.
    breakDay->SetText(Format(Tr("31049000280"), days + 1));
  }
  InitDayItem();
}

void ChallengeReadNode::InitDayItem() {
  HOTFIX();
  const int days = info.finishdays();
  // Finished days include today once it is done, while cells count from 0. With 5 days finished
  // the current cell is 4 if today is among them, and 5 if today is still open.
  const int current = info.isfinishtodayreading() ? days - 1 : days;
  // Whole blocks of fifteen minutes: the current day's cell fills only once the day is done.
  const float fill = std::floor(info.todayreadingtime() / kDailySeconds);
  for (int day = 0; day < kChallengeDays; ++day) {
    // Cells are created on the first pass and reused afterwards, so a redraw does not lengthen the
    // strip.
    if (day == static_cast<int>(items.size())) items.push_back(Instantiate(itemTf, itemParent));
    items[day]->Init(day, current, fill);
  }
  // Moves the strip left as days are finished: 2 days give -(360 - 240) = -120 and 3 give -300.
  // With 0 or 1 the formula would push it to the right, so it stays at 0.
  itemParent->SetAnchoredPosition({days > 1 ? -(days * kCellWidth - kStripLead) : 0, 0});
}

void ChallengeDayItem::Init(int nowDay, int finishDay, float amount) {
  HOTFIX(nowDay, finishDay, amount);
  // With a finishDay of 4, cells 0 to 3 show stute1, cell 4 shows stute2, and those after it show
  // neither.
  stute1->SetActive(nowDay < finishDay);
  stute2->SetActive(nowDay == finishDay);
  pross->SetFillAmount(amount);
  dayNum->SetText(Format(Tr("31049000320"), nowDay + 1));
  SetActive(true);
}
