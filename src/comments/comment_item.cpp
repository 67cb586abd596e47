/*
 * Fills the rows of the comment section and of a reply thread from server records, and turns taps
 * on them into requests. In both row types Init copies the record into the widgets and into the
 * fields that later taps read, so it comes before the rest. A like sends its request and changes
 * the shown count at once, without waiting for an answer. A click on a row opens a thread, or
 * points the open thread's next answer at that row.
 */
#include "comments/comment_item.h"

#include "comments/comment_function_node.h"
#include "comments/common_revert_node.h"
#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/toggles/radio_button.h"

// No method of CommentItem assigns isRevertUse, so it stays as the object was set up: true at the
// head of a thread, where a click answers the comment, false in the section, where a click opens
// the thread.
REFLECT(CommentItem, HotFixBaseInheritMono, likeRadio, revertBtn, mImageObj, headImage, nickName, commentText, likeNum,
        revertNum, isRevertUse, OnClick)
REFLECT(CommentRevertItem, HotFixBaseInheritMono, likeRadio, revertBtn, mImageObj, headImage, nickName, commentText,
        likeNum, OnClick)

using namespace protocol;

namespace {

constexpr const char* kNoLikes = "31010000010";
constexpr const char* kUnderReview = "31010000140";
constexpr const char* kOfficialName = "31015000060";

/// Before any tap the count is short; a tap shows it whole, so that the user sees their own like counted.
std::string LikeLabel(int64_t count, bool isTapped) {
  if (count < 1) return Tr(kNoLikes);
  return isTapped ? std::to_string(count) : MiscUtils::NumToString(count);
}

/// An official comment wears the badge, with the official picture for a head.
void ShowWriter(bool isOfficial, Sex sex, const std::string& avatar, const std::string& nick, const Ref<Image>& head,
                const Ref<Text>& name, const Ref<SceneObject>& badge) {
  badge->SetActive(isOfficial);
  head->SetActive(!isOfficial);
  // The early return skips the nickname and the avatar load, since the head that would hold the
  // picture is hidden.
  if (isOfficial) return name->SetText(Tr(kOfficialName));
  name->SetText(nick);
  RuntimeTool::LoadHeadbySexOrUrl(sex, avatar, head);
}

}  // namespace

// The result stays at zero or above: 5 becomes 6 or 4, 1 becomes 0 when the like is taken back,
// and 0 stays 0. A count below zero is treated as zero, so a like makes it 1.
int64_t CountAfterLike(int64_t count, bool isLike) {
  if (count < 1) return isLike ? 1 : 0;
  return isLike ? count + 1 : count - 1;
}

void CommentItem::OnStart() {
  likeRadio->onValueChanged.Add(this, [this](bool isLike) {
    // SetLikeStatusAndNum also sets the button's value; without this guard, showing a liked record
    // could send a like and count it again.
    if (isFilling) return;
    RuntimeTool::RequestDiscussPraiseC2S(PUBLISH_DISCUSS, commentId, isLike);
    PariseResult(isLike);
  });
}

void CommentItem::Init(const UserDiscuss& userDiscuss, DiscussMode _discussMode) {
  HOTFIX(userDiscuss, _discussMode);
  discussMode = _discussMode;
  _userDiscuss = userDiscuss;
  Host()->SetName(std::to_string(userDiscuss.discussid()));
  commentId = userDiscuss.discussid();
  curLikeCount = userDiscuss.praisecount();
  commentText->SetText(userDiscuss.discusscontent());
  SetLikeStatusAndNum(userDiscuss.ispraise(), userDiscuss.praisecount());
  revertNum->SetText(Format(Tr("31010000020"), userDiscuss.replycount()));
  revertNum->SetActive(!isRevertUse);
  revertBtn->SetActive(userDiscuss.isreply());
  ShowWriter(userDiscuss.isofficial(), userDiscuss.sex(), userDiscuss.avatar(), userDiscuss.nickname(), headImage,
             nickName, mImageObj);
}

// Changes what is shown and leaves curLikeCount alone, which Init sets itself and later taps count
// from.
void CommentItem::SetLikeStatusAndNum(bool _isLike, int64_t _likeNum) {
  HOTFIX(_isLike, _likeNum);
  isFilling = true;
  likeRadio->SetValue(_isLike);
  isFilling = false;
  likeNum->SetText(LikeLabel(_likeNum, false));
}

void CommentItem::PariseResult(bool _isLike) {
  HOTFIX(_isLike);
  curLikeCount = CountAfterLike(curLikeCount, _isLike);
  likeNum->SetText(LikeLabel(curLikeCount, true));
  if (!isRevertUse) return;
  // The same comment in the section behind the thread shows the same like.
  _userDiscuss.set_ispraise(_isLike);
  // The record has to carry the new like and count before it is passed on, as the section is given
  // nothing else.
  _userDiscuss.set_praisecount(curLikeCount);
  if (const auto section = CommentFunctionNode::Find()) section->RefreshPairsStatus(_userDiscuss);
}

void CommentItem::OnClick() {
  HOTFIX();
  if (!_userDiscuss.isexamine()) return Toast(Tr(kUnderReview));
  if (isRevertUse) {
    if (const auto thread = CommonRevertNode::Find()) thread->Answer(commentId, _userDiscuss.discussuserid());
    return;
  }
  CommonRevertNode::OpenNode(commentId, discussMode);
}

void CommentRevertItem::OnStart() {
  likeRadio->onValueChanged.Add(this, [this](bool isLike) {
    if (isFilling) return;
    RuntimeTool::RequestDiscussPraiseC2S(REPLY_DISCUSS, revertId, isLike);
    PariseResult(isLike);
  });
}

void CommentRevertItem::Init(const UserSecondDiscuss& reply) {
  HOTFIX(reply);
  Host()->SetName(std::to_string(reply.discussid()));
  isReply = reply.isreply();
  isExamine = reply.isexamine();
  revertId = reply.discussid();
  replayUserId = reply.discussuserid();
  curLikeCount = reply.praisecount();
  // A reply aimed at another user starts with a prefix made from that name, then a full-width
  // colon, then the content; with replyuser empty the content stands alone.
  commentText->SetText(reply.replyuser().empty()
                           ? reply.discusscontent()
                           : Format(Tr("31010000030"), reply.replyuser()) + "：" + reply.discusscontent());
  SetLikeStatusAndNum(reply.ispraise(), reply.praisecount());
  revertBtn->SetActive(reply.isreply());
  ShowWriter(reply.isofficial(), reply.sex(), reply.avatar(), reply.nickname(), headImage, nickName, mImageObj);
}

void CommentRevertItem::SetLikeStatusAndNum(bool _isLike, int64_t _likeNum) {
  HOTFIX(_isLike, _likeNum);
  isFilling = true;
  likeRadio->SetValue(_isLike);
  isFilling = false;
  likeNum->SetText(LikeLabel(_likeNum, false));
}

void CommentRevertItem::PariseResult(bool _isLike) {
  HOTFIX(_isLike);
  curLikeCount = CountAfterLike(curLikeCount, _isLike);
  likeNum->SetText(LikeLabel(curLikeCount, true));
}

void CommentRevertItem::OnClick() {
  HOTFIX();
  // Init copied both flags from the record, and either one being false ends the click in the
  // toast.
  if (!isExamine || !isReply) return Toast(Tr(kUnderReview));
  if (const auto thread = CommonRevertNode::Find()) thread->Answer(revertId, replayUserId);
}
