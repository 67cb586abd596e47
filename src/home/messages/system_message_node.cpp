/*
 * Shows the lists of messages, the marks on their tabs and the page for a single message. A list
 * builds its rows from the message store and builds them anew whenever the store reports a change
 * of its kind. Taps and long presses on a row go back to the store, whose signal then updates both
 * the list and the marks. A row therefore holds its own copy of a message and lasts no longer than
 * the next change. The detail page is opened by the store's other signal, not by the row.
 */
#include "home/messages/system_message_node.h"

#include <algorithm>

#include "core/hooks/activity_hooks.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/comment_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/messages/system_message_manager.h"
#include "net/message_processor.h"
#include "widgets/articles/daily_article_content_item.h"

using namespace protocol;

REFLECT(MessageItem, HotFixBaseInheritMono, icon, redMark, mainContent, subContent, dateText, iconTypeSprite)
REFLECT(MessageContentPanl, HotFixBaseInheritMono, messageType, messageItemPfb, messageItemParent, nullTips)
REFLECT(SystemMessageNode, Node, tabSystem, systemMark, interactMark, DefaultMarkStatus, AllReadClick)
REFLECT(SystemMessageDetialNode, Node, title, dataTxt, PrefArticleContentItem, TransItemsParent, welcomeBanner,
        bottomBtnObj, bottomBtnObj2, ShowExamResult, OpenPrizeAddress)

namespace {

constexpr float kReadAlpha = 0.5f;

// The results are places in a row's `iconTypeSprite`, so that list needs seven entries, 0 to 6, in
// this order. A type without a case gets the first.
size_t IconIndexOf(SystemMessageType type) {
  switch (type) {
    case UPDATE_ANNOUNCEMENT: return 1;
    case VIP_MESSAGE: return 2;
    case PRIVATE_MESSAGE:
    case NEW_WELCOME_MESSAGE: return 3;
    case DRAINAGE_MESSAGE: return 4;
    case VSRT_EXAM_INVITE: return 5;
    case VSRT_EXAM_CERT_EXPIRED:
    case VSRT_EXAM_RESULT_NOTICE: return 6;
    default: return 0;
  }
}

std::string DateOf(const MessageNature& message) {
  return MiscUtils::GetDateTimeByMillisecondsTimeStamp(message.time()).ToString("yyyy/MM/dd");
}

/// A message about a comment names its thing by a number; any other text opens nothing.
bool IsNumber(const std::string& text) {
  // "123" passes; "", "12a" and "1234567890" do not. Nine digits at most keep the value, up to
  // 999999999, within a 32-bit int. The cast matters because `isdigit` is undefined for negative
  // values, which bytes of Chinese text can be as plain `char`.
  return !text.empty() && text.size() < 10 &&
         std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c); });
}

// Blocks of other types ahead of the first text are passed over. A message without text gives an
// empty preview.
std::string PreviewOf(const MessageNature& message) {
  for (const ContentItem& block : message.content()) {
    if (block.type() == ARTICLE_TYPE_TEXT) return block.data();
  }
  return "";
}

}  // namespace

void MessageItem::Init(const MessageNature& nature) {
  HOTFIX(nature);
  messageNature = nature;
  mainContent->SetText(nature.title());
  dateText->SetText(DateOf(nature));
  if (nature.type() == INTERACT_MESSAGE) {
    RuntimeTool::LoadHeadbySexOrUrl(nature.sex(), nature.avatar(), icon);
    const auto& things = CommentHooks::Current().things;
    const auto thing = things.find(nature.discussmode());
    const std::string deed = nature.islike() ? "赞了您" : "回复了您";
    // `thing` must be compared with `end()` before its name is asked for. If the thing is unknown
    // or its id is no number, the line just says that somebody liked or answered the user's
    // comment, as in "回复了您的评论".
    subContent->SetText(thing == things.end() || !IsNumber(nature.modeid())
                            ? deed + "的评论"
                            : Format("{0}{1}的评论", deed, thing->second.name(nature.modeid())));
  } else {
    icon->SetSprite(iconTypeSprite.at(IconIndexOf(nature.messagetype())));
    subContent->SetText(PreviewOf(nature));
  }
  SetMarkStatus(nature.isread());
}

void MessageItem::SetMarkStatus(bool isRead) {
  redMark->SetActive(!isRead);
  GetComponentInChildren<CanvasGroup>()->SetAlpha(isRead ? kReadAlpha : 1);
}

void MessageItem::OnClickMessage() {
  HOTFIX();
  // The release that ends a long press is no tap.
  if (const auto tip = TipManager::Instance()->GetCurrentShowTip(); tip && tip->tipType == TipType::ChooseTip) return;
  // Marking it read rebuilds the list, and this row with it.
  const MessageNature message = messageNature;
  const auto store = SystemMessageManager::Instance();
  if (!message.isread()) {
    store->RequestUnReadMessageStateC2S(message.type(), message.id(), message.messagetype());
    // The message is marked here without waiting for the server's answer, so the red mark goes at
    // once.
    store->SetReadedMessage(message.type(), message.id());
  }
  // A promotion of a sibling application opens that application's page.
  if (message.messagetype() == DRAINAGE_MESSAGE) {
    if (message.project() == ZERU) NodeManager::OpenNode(ActivityHooks::kDrainageNode);
    if (message.project() == MIRQ) NodeManager::OpenNode(MembershipHooks::kPartnerNode);
  }
  // Both kinds lead straight to the exam page, and the return keeps a detail from being asked for
  // as well.
  if (message.messagetype() == VSRT_EXAM_INVITE || message.messagetype() == VSRT_EXAM_CERT_EXPIRED) {
    NodeManager::OpenNode(AssessmentHooks::kExamNode);
    return;
  }
  // The store decides whether a page follows: for a message it holds, OFFICIAL_MESSAGE raises
  // `detailReady` at once, while VIP_MESSAGE raises nothing and the tap just marks it read.
  if (message.type() == SYSTEM_MESSAGE)
    store->RequestMessageDetailC2S(message.type(), message.id(), message.messagetype());
  if (message.type() != INTERACT_MESSAGE || !IsNumber(message.modeid())) return;
  const auto& things = CommentHooks::Current().things;
  // A kind of thing that nobody has registered is passed over, and the tap opens nothing.
  if (const auto thing = things.find(message.discussmode()); thing != things.end())
    thing->second.open(message.modeid());
}

void MessageItem::OnLongPress(const PointerEvent&) {
  // The action captures the message and not the row, since a new message may rebuild the list
  // while the question is still open.
  const auto remove = [message = messageNature] {
    SystemMessageManager::Instance()->RequestDeleteMessageC2S(message.type(), message.id(), message.messagetype());
    SystemMessageManager::Instance()->RemoveTargetMessage(message.type(), message.id());
  };
  // For the same reason the action is handed over together with the enclosing node, which stays
  // when the rows are replaced.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "31013000040", 0, {GetComponentInParent<Node>(), remove});
}

void MessageContentPanl::OnCreate() {
  SystemMessageManager::Instance()->changed.Add(this, [this](MessageType changed) {
    if (changed == messageType) InitData();
  });
  // The signal tells of later changes, so messages that are already held need this first filling.
  InitData();
}

void MessageContentPanl::InitData() {
  HOTFIX();
  const auto messages = SystemMessageManager::Instance()->GetMessageListWithType(messageType);
  nullTips->SetActive(messages.empty());
  // Rows are not matched with messages or reused. The old ones have to go first, or each change
  // would add the whole list again.
  messageItemParent->DestroyChildren();
  for (const MessageNature& message : messages) Instantiate(messageItemPfb, messageItemParent)->Init(message);
}

void SystemMessageNode::Init() {
  HOTFIX();
  Node::Init();
  const auto store = SystemMessageManager::Instance();
  store->changed.Add(this, [this](MessageType) { DefaultMarkStatus(); });
  store->detailReady.Add(this, SystemMessageDetialNode::OpenNode);
  // Here the messages turn read after the server has confirmed it, unlike a tap on a single one.
  // Should the request fail, they all stay unread.
  MessageRoutes::ResultOf(REQUEST_UNREAD_MESSAGE_STATE_ALL_C2S).succeeded.Add(this, [store](const CommonResult_S2C&) {
    store->SetAllRead();
  });
}

void SystemMessageNode::Open() {
  HOTFIX();
  Node::Open();
  DefaultMarkStatus();
}

void SystemMessageNode::DefaultMarkStatus() {
  HOTFIX();
  const auto store = SystemMessageManager::Instance();
  // The kind whose tab is selected counts as looked at, so its mark is cleared before both are
  // read below; the other kind keeps its mark until its tab is chosen. This call may raise
  // `changed` and so enter this method once more, where the mark is already clear and nothing
  // further is raised.
  store->MarkSeen(tabSystem->IsOn() ? SYSTEM_MESSAGE : INTERACT_MESSAGE);
  systemMark->SetActive(store->HasNew(SYSTEM_MESSAGE));
  interactMark->SetActive(store->HasNew(INTERACT_MESSAGE));
}

void SystemMessageNode::AllReadClick() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(REQUEST_UNREAD_MESSAGE_STATE_ALL_C2S);
}

void SystemMessageDetialNode::OpenNode(const MessageNature& nature) {
  HOTFIX_STATIC(nature);
  // The node is opened before it is filled, and if none could be opened the message is dropped.
  if (const auto node = NodeManager::OpenNode<SystemMessageDetialNode>()) node->InitData(nature);
}

void SystemMessageDetialNode::ShowExamResult() {
  HOTFIX();
  // The hook may be empty, and calling an empty `std::function` would throw.
  if (const auto& open = AssessmentHooks::Current().openExamResult) open();
}

void SystemMessageDetialNode::OpenPrizeAddress() {
  HOTFIX();
  AccountHooks::Current().openPrizeAddress();
}

void SystemMessageDetialNode::InitData(const MessageNature& nature) {
  HOTFIX(nature);
  title->SetText(nature.title());
  dataTxt->SetText(DateOf(nature));
  welcomeBanner->SetActive(nature.messagetype() == NEW_WELCOME_MESSAGE);
  bottomBtnObj->SetActive(nature.messagetype() == VSRT_EXAM_RESULT_NOTICE);
  // Blocks left from a message shown earlier are removed before the new ones are added, in the
  // order the message gives them.
  TransItemsParent->DestroyChildren();
  for (const ContentItem& block : nature.content())
    Instantiate(PrefArticleContentItem, TransItemsParent)->SetContent(block);
  // A reading star is asked where to send the prize.
  bottomBtnObj2->SetActive(nature.messagetype() == READING_STAR_ON_RANK);
  bottomBtnObj->SetAsLastSibling();
  // If the two buttons share a parent, this second call puts `bottomBtnObj2` after `bottomBtnObj`.
  bottomBtnObj2->SetAsLastSibling();
}
