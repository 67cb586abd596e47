/*
 * Runs the screen of one comment's thread: it fetches replies by the page, turns them into rows
 * and sends what the user writes. OpenNode sets the ids and asks for the first page; the outcome
 * arrives in ReceivePage or PageFailed, and AddPage adds the rows after a short wait. The page
 * list decides which page to ask for and which answer counts, while itemDic keeps one row for each
 * reply id. Sent text is kept in unsentText until PublishFailed puts it back in the box or
 * RefreshList drops it.
 */
#include "comments/common_revert_node.h"

#include "comments/comment_function_node.h"
#include "comments/comment_item.h"
#include "core/assets/multilingual_manager.h"
#include "core/eternal_game_object.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "widgets/scroll/scroll_rect_paged.h"
#include "widgets/text/diy_input_box.h"

REFLECT(CommonRevertNode, Node, title, commentItem, revertItemPfb, revertItemPar, refreshObj, nullObj, loading, failed,
        scrollRectPage, diyInputBox, GetNextPage, RequestPage)

using namespace protocol;

namespace {

constexpr double kRowDelay = 0.1;

}  // namespace

Ref<CommonRevertNode> CommonRevertNode::Find() { return NodeManager::GetNode<CommonRevertNode>(); }

void CommonRevertNode::OpenNode(int64_t commonId, DiscussMode _discussMode) {
  const auto thread = NodeManager::OpenFloatNode<CommonRevertNode>();
  if (!thread) return;
  if (const auto section = CommentFunctionNode::Find()) section->HideComposer();
  thread->discussMode = _discussMode;
  // Both ids start as the comment itself, so text sent before a reply is chosen answers the
  // comment. They have to be set before RequestPage, which sends mainCommentId.
  thread->mainCommentId = thread->commonOrevertID = commonId;
  thread->RequestPage();
  thread->scrollRectPage->SetActions(
      {thread.Get(), [thread = thread.Get()] { thread->GetNextPage(); }},
      {thread.Get(), [thread = thread.Get()](bool isShow) { thread->SetState(isShow); }});
}

void CommonRevertNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_SUB_DISCUSS_S2C, &CommonRevertNode::ReceivePage);
  MessageRoutes::ResultOf(REQUEST_USER_SUB_DISCUSS_C2S).failed.Add(this, &CommonRevertNode::PageFailed);
  diyInputBox->onSend.Add(this, [this] { RequestInvestUserDiscussC2S(); });
  diyInputBox->onSent.Add(this, [] {
    if (const auto section = CommentFunctionNode::Find()) section->RefreshCache(true);
  });
}

/// Until the first page has come, the comment itself is not known: the page shows only that it is loading.
void CommonRevertNode::RequestPage() {
  HOTFIX();
  const std::optional<int> page = pages.NextOrLast();
  if (!page) return;
  if (pages.IsFirst()) {
    commentItem->SetActive(false);
    loading->SetActive(true);
    failed->SetActive(false);
  }
  RequestUserSubDiscuss_C2S request;
  request.set_discussid(mainCommentId);
  request.set_page(*page);
  request.set_rows(kRowsPerPage);
  MessageProcessor::SendHttpMessage(request, true);
}

void CommonRevertNode::PageFailed() {
  HOTFIX();
  pages.Fail();
  loading->SetActive(false);
  // A failed first page leaves the comment hidden, as RequestPage left it, so the failed state
  // stands in its place; after a later page the rows already shown stay.
  failed->SetActive(pages.IsFirst());
  scrollRectPage->PageLoadComplete();
}

void CommonRevertNode::ReceivePage(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestUserSubDiscuss_S2C& reply = msg.requestusersubdiscuss();
  loading->SetActive(false);
  failed->SetActive(false);
  commentItem->SetActive(true);
  const bool isFirst = pages.IsFirst();
  // Take runs only for a page that is awaited, and isFirst is read beforehand so that it describes
  // the list as it was when the page came. An answer that is not taken adds no rows but still
  // refreshes the title and the comment.
  const bool isTaken = pages.Awaits(reply.page()) && pages.Take(reply.userseconddiscuss_size());
  if (isTaken && isFirst) itemDic.clear();
  if (isTaken && reply.userseconddiscuss_size() > 0) {
    EternalGameObject::Instance()->StartRoutine(
        AddPage({reply.userseconddiscuss().begin(), reply.userseconddiscuss().end()}));
  }
  scrollRectPage->PageLoadComplete();
  title->SetText(Format(Tr("31010000060"), reply.userdiscuss().replycount()));
  nullObj->SetActive(reply.userdiscuss().replycount() == 0);
  commentItem->Init(reply.userdiscuss(), discussMode);
  // The list behind the thread shows the comment as it now is: with the replies just written, and its likes.
  if (const auto section = CommentFunctionNode::Find()) section->RefreshPairsStatus(reply.userdiscuss());
}

// The routine is started on EternalGameObject, not on the thread, so the thread may close during
// the wait; the IsActive test then drops the page. The replies are taken by value because the
// message need not last that long.
Routine CommonRevertNode::AddPage(std::vector<UserSecondDiscuss> replies) {
  HOTFIX_ROUTINE(replies);
  co_await WaitRealSeconds(kRowDelay);
  if (!IsActive()) co_return;
  for (const UserSecondDiscuss& reply : replies) AddOne(reply);
}

// The last page can be asked for again, so a known id refills its row in place. If 11, 12 and 13
// are shown and 11 to 14 arrive, three rows are refilled, one is made and curRevertCount goes from
// 3 to 4.
void CommonRevertNode::AddOne(const UserSecondDiscuss& reply) {
  Ref<CommentRevertItem>& row = itemDic[reply.discussid()];
  if (!row) {
    row = Instantiate(revertItemPfb, revertItemPar);
    row->SetActive(true);
    ++curRevertCount;
  }
  row->Init(reply);
}

void CommonRevertNode::Answer(int64_t discussId, int64_t userId) {
  HOTFIX(discussId, userId);
  commonOrevertID = discussId;
  replayUserId = userId;
  diyInputBox->OpenBox(CommentType::Revert);
}

// In the thread of comment 7, a plain answer sends 7 both as the target and as the thread's
// comment. After Answer(9, 3) the target is 9, the comment is still 7, and 3 goes along as the
// user replied to. With a section open, its ModeId must read as an int, or stoi throws before
// anything is sent.
void CommonRevertNode::RequestInvestUserDiscussC2S() {
  HOTFIX();
  const auto section = CommentFunctionNode::Find();
  unsentText = diyInputBox->inputField->GetText();
  RequestInvestUserDiscuss_C2S request;
  request.set_discussid(commonOrevertID);
  request.set_discusscontent(unsentText);
  request.set_discusstype(REPLY_DISCUSS);
  request.set_onediscussmode(mainCommentId);
  request.set_discussmodeid(section ? std::stoi(section->ModeId()) : 0);
  request.set_discussmode(discussMode);
  if (replayUserId > 0) request.set_replyuserid(replayUserId);
  MessageProcessor::SendHttpMessage(request);
  CommentFunctionNode::LastPublished() = REPLY_DISCUSS;
}

void CommonRevertNode::PublishFailed() {
  HOTFIX();
  if (unsentText.empty()) return;
  diyInputBox->OpenBox(CommentType::Revert);
  // Emptying unsentText here keeps a second failure from putting the same text into the box again.
  diyInputBox->inputField->SetText(std::exchange(unsentText, ""));
}

/// A thread of few replies is asked for again, which adds the new one; a longer one shows it at the next pull.
void CommonRevertNode::RefreshList() {
  HOTFIX();
  unsentText.clear();
  // With 9 rows the page is asked for again at once; with 10 the new reply waits for a pull.
  if (curRevertCount < CommentByTypeParent::kRowsPerPage) RequestPage();
}

void CommonRevertNode::GetNextPage() {
  HOTFIX();
  RequestPage();
}

void CommonRevertNode::SetState(bool isShow) {
  HOTFIX(isShow);
  refreshObj->SetAsLastSibling();
  refreshObj->SetActive(isShow);
}

void CommonRevertNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  pages.Reset();
}
