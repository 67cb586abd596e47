/*
 * Decides which notice about reading coins a member sees on a boutique title and remembers its
 * dismissal for that user. ReadCoinTip hides both notices when created; its Open then checks the
 * book, the membership and the stored dismissal, in that order, before it shows one.
 */
#include "membership/coins/read_coin_tip.h"

#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "membership/center/member_center_node.h"

using namespace protocol;

namespace {

// The user's id is part of the key, so a notice dismissed by one user can still open for another
// on the same device.
std::string DismissedKey(const char* notice) { return notice + UserInfoModel::Instance()->UserId(); }
constexpr const char* kFirstDismissed = "ReadCoinTipIKnow";
constexpr const char* kSecondDismissed = "ReadCoinTipIKnow2";

}  // namespace

REFLECT(ReadCoinTip1, HotFixBaseInheritMono, btnJump, btnClose, btnIKnow, OnIKnow, OnJump, Close)

void ReadCoinTip1::Init() {
  HOTFIX();
  Close();
}

void ReadCoinTip1::OnIKnow() {
  HOTFIX();
  // This is the one place where the first notice is dismissed for good. Close and OnJump just hide
  // it, and it may open again.
  Prefs::SetInt(DismissedKey(kFirstDismissed), 1);
  Close();
}

void ReadCoinTip1::OnJump() {
  HOTFIX();
  Close();
  MemberCenterNode::OpenNode(0);
}

REFLECT(ReadCoinTip2, HotFixBaseInheritMono, btnClose, Close)

void ReadCoinTip2::Init() {
  HOTFIX();
  // Hides the notice directly, because Close would also store the dismissal and the notice would
  // never be seen.
  SetActive(false);
}

void ReadCoinTip2::Close() {
  HOTFIX();
  Prefs::SetInt(DismissedKey(kSecondDismissed), 1);
  SetActive(false);
}

REFLECT(ReadCoinTip, HotFixBaseInheritMono, readCoinTip1, readCoinTip2)

int ReadCoinTip::NoticeFor(VipLevel level, bool isReadCoinNewUser) {
  if (isReadCoinNewUser) return 0;
  switch (level) {
    case VIP_MONTH:
    case VIP_SEASON:
    case VIP_YEAR: return 1;
    case VIP_LIFELONG: return 2;
    // Levels not listed, VIP_LIFELONG_SPECIALTY among them, get no notice.
    default: return 0;
  }
}

void ReadCoinTip::Init() {
  HOTFIX();
  readCoinTip1->Init();
  readCoinTip2->Init();
}

void ReadCoinTip::Open(const BookDetail& data) {
  HOTFIX(data);
  if (data.bookmoldtype() != BOOK_BOUTIQUE) return;
  const auto user = UserInfoModel::Instance();
  if (!user->IsVip()) return;
  switch (NoticeFor(user->VipLevel(), user->IsReadCoinNewUser)) {
    case 1:
      if (Prefs::GetInt(DismissedKey(kFirstDismissed)) != 1) readCoinTip1->Open();
      break;
    case 2:
      if (Prefs::GetInt(DismissedKey(kSecondDismissed)) != 1) readCoinTip2->Open();
      break;
    default: break;
  }
}
