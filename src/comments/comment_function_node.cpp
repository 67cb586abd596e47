/*
 * Runs the comment section: two lists of the same comments, by heat and by time, and a box for
 * writing one. The node receives the replies and passes each to the list that the current sort
 * rule picks; the list keeps its own paging and its rows by comment id. Lists read the subject's
 * id and mode back from the node, so OpenComment sets these before it asks for a page. Unsent text
 * is kept in Prefs as a draft that outlives the section.
 */
#include "comments/comment_function_node.h"

#include "comments/comment_item.h"
#include "comments/common_revert_node.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/constants/id.h"
#include "core/eternal_game_object.h"
#include "core/hooks/comment_hooks.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "widgets/scroll/scroll_rect_paged.h"
#include "widgets/text/diy_input_box.h"
#include "zorl/core/event.h"

REFLECT(CommentByTypeParent, HotFixBaseInheritMono, baseCF, discussSortRule, CommentItemPfb, commentItemPar, refreshObj,
        nullObj, loading, failed, scrollRectPage, GetNextPage, Retry)
REFLECT(CommentFunctionNode, Node, commentCountTxt, commentDes, writeCommentLabel, headImg, byTimeTab, byHeatTab,
        heatSortPanl, newSortPanl, diyInputBox, ChooseHeat, ChooseTime, WriteComment)

using namespace protocol;

namespace {

/// Rows are built once the section has slid in.
constexpr double kRowDelay = 0.1;
constexpr const char* kWriteLabel = "31010000170";
constexpr const char* kDraftLabel = "31010000180";

}  // namespace

void CommentByTypeParent::OnStart() {
  scrollRectPage->SetActions({this, [this] { GetNextPage(); }}, {this, [this](bool isShow) { SetState(isShow); }});
}

void CommentByTypeParent::RequestUserDiscussC2S(const std::string& _discussModeId, DiscussMode _discussMode) {
  HOTFIX(_discussModeId, _discussMode);
  // The pager alone decides which page is due, so scrolling, retrying and refreshing can all call
  // this method. Without a page to ask for, nothing is sent.
  const std::optional<int> page = pages.NextOrLast();
  if (!page) return;
  // The loading sign is for the first page only; later pages load beneath rows that are already
  // there.
  loading->SetActive(pages.IsFirst());
  failed->SetActive(false);
  RequestUserDiscuss_C2S request;
  request.set_discussmodeid(_discussModeId);
  request.set_discussmode(_discussMode);
  request.set_page(*page);
  request.set_rows(kRowsPerPage);
  request.set_discusssortrule(discussSortRule);
  MessageProcessor::SendHttpMessage(request);
}

void CommentByTypeParent::RefreshListOrNot(const RequestUserDiscuss_S2C& s2c) {
  HOTFIX(s2c);
  loading->SetActive(false);
  curCommentCount = s2c.totaldiscusscount();
  nullObj->SetActive(curCommentCount < 1);
  // The total and the empty notice are brought up to date by every reply, but rows are added only
  // for the page the pager is waiting for.
  if (!pages.Awaits(s2c.page())) return;
  if (pages.IsFirst()) itemDic.clear();
  pages.Take(s2c.userdiscusslist_size());
  if (s2c.userdiscusslist_size() > 0) {
    EternalGameObject::Instance()->StartRoutine(AddPage({s2c.userdiscusslist().begin(), s2c.userdiscusslist().end()}));
  }
  scrollRectPage->PageLoadComplete();
}

/// On the root, so that it outlives a tab change; it ends with the panel all the same.
Routine CommentByTypeParent::AddPage(std::vector<UserDiscuss> records) {
  // The records are held by value because the routine goes on after the reply that brought them
  // may be gone.
  HOTFIX_ROUTINE(records);
  co_await WaitRealSeconds(kRowDelay);
  if (!IsActive()) {
    // These rows were never built. A count of 0 keeps RefreshList from taking the list for a
    // loaded one, so it asks again.
    curCommentCount = 0;
    co_return;
  }
  for (const UserDiscuss& record : records) AddOne(record);
}

void CommentByTypeParent::AddOne(const UserDiscuss& record) {
  // The lookup adds an empty entry for a new id, which is then given a row. A known id keeps its
  // row and is only filled anew, so a comment sent twice shows once.
  Ref<CommentItem>& row = itemDic[record.discussid()];
  if (!row) {
    row = Instantiate(CommentItemPfb, commentItemPar);
    row->SetActive(true);
  }
  row->Init(record, baseCF->Mode());
}

void CommentByTypeParent::RefreshList() {
  HOTFIX();
  // A list whose last total reached a full page is left as it stands; a shorter one is torn down
  // and loaded from the first page.
  if (curCommentCount >= kRowsPerPage) return;
  DestroyRows();
  pages.Reset();
  RequestUserDiscussC2S(baseCF->ModeId(), baseCF->Mode());
}

void CommentByTypeParent::ResetDefault() {
  HOTFIX();
  DestroyRows();
  // With the count at 0, a RefreshList that follows does not stop at its early return.
  curCommentCount = 0;
  pages.Reset();
}

void CommentByTypeParent::Close() { pages.Reset(); }

void CommentByTypeParent::DestroyRows() {
  for (const auto& [id, row] : itemDic) {
    if (row) row->Host()->Destroy();
  }
  itemDic.clear();
}

void CommentByTypeParent::SynchronousPairsNum(const UserDiscuss& userDiscuss) {
  HOTFIX(userDiscuss);
  // AddOne would build a row for an unknown id, so a comment this list has not loaded is left out.
  if (itemDic.contains(userDiscuss.discussid())) AddOne(userDiscuss);
}

void CommentByTypeParent::GetNextPage() {
  HOTFIX();
  RequestUserDiscussC2S(baseCF->ModeId(), baseCF->Mode());
}

void CommentByTypeParent::SetState(bool isShow) {
  HOTFIX(isShow);
  // Moved to the end each time, because siblings added since would otherwise come after it.
  refreshObj->SetAsLastSibling();
  refreshObj->SetActive(isShow);
}

void CommentByTypeParent::PageFailed() {
  HOTFIX();
  pages.Fail();
  loading->SetActive(false);
  nullObj->SetActive(false);
  // The failure notice is for an empty first load; when a later page fails, the rows already
  // loaded stay in view without it.
  failed->SetActive(pages.IsFirst());
  // Called on failure as on success, so that the scroll view learns the load is over either way.
  scrollRectPage->PageLoadComplete();
}

void CommentByTypeParent::Retry() {
  HOTFIX();
  RequestUserDiscussC2S(baseCF->ModeId(), baseCF->Mode());
}

Ref<CommentFunctionNode> CommentFunctionNode::Find() { return NodeManager::GetNode<CommentFunctionNode>(); }

DiscussType& CommentFunctionNode::LastPublished() {
  struct Last {
    DiscussType type = PUBLISH_DISCUSS;
  };
  return Service<Last>().type;
}

void CommentFunctionNode::OpenComment(const std::string& _discussModeId, DiscussMode _discussMode,
                                      Callback<int64_t> callback) {
  const auto section = NodeManager::OpenNode<CommentFunctionNode>();
  if (!section) return;
  // Set before the tab is touched, since switching it leads through ChooseHeat to a refresh that
  // needs the id and mode.
  section->discussModeId = _discussModeId;
  section->discussMode = _discussMode;
  section->closeCallBack = std::move(callback);
  section->commentDes->SetText(Tr(_discussMode == GAME_ARTICLE_TYPE ? "31010000040" : "31010000050"));
  if (!section->byHeatTab->IsOn()) {
    section->byHeatTab->SetIsOn(true);
  } else {
    // The tab is already on, so there is no change to set the rule and it is set here.
    section->discussSortRule = HEAT_SORT;
  }
  section->heatSortPanl->RequestUserDiscussC2S(_discussModeId, _discussMode);
}

void CommentFunctionNode::Init() {
  HOTFIX();
  Node::Init();
  byHeatTab->onValueChanged.Add(this, [this](bool isOn) { ChooseHeat(isOn); });
  byTimeTab->onValueChanged.Add(this, [this](bool isOn) { ChooseTime(isOn); });
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_DISCUSS_S2C, &CommentFunctionNode::ReceivePage);
  // The rule is read when the failure arrives, by the same choice as in ReceivePage.
  MessageRoutes::ResultOf(REQUEST_USER_DISCUSS_C2S).failed.Add(this, [this] {
    (discussSortRule == NEW_SORT ? newSortPanl : heatSortPanl)->PageFailed();
  });
  diyInputBox->onSend.Add(this, [this] { RequestInvestUserDiscussC2S(); });
  // Once the box has sent, an emptied field drops the stored draft and gives the button its usual
  // label back.
  diyInputBox->onSent.Add(this, [this] { RefreshCache(true); });
  Zorl::CoreModule::Event::Subscribe(ID::UserSimpleInfoUpdated, this, [this](Ref<SimpleUserInfoModel>) { ShowHead(); });
  ShowHead();
}

void CommentFunctionNode::ShowHead() {
  const SimpleUserInfoModel& user = UserInfoModel::Instance()->simpleUserInfo;
  RuntimeTool::LoadHeadbySexOrUrl(user.sex, user.avatar, headImg);
}

void CommentFunctionNode::Open() {
  HOTFIX();
  Node::Open();
  const bool hasDraft = Prefs::HasKey(ConstantUtils::SaveCommentCacheKey);
  writeCommentLabel->SetText(Tr(hasDraft ? kDraftLabel : kWriteLabel));
  // Puts the draft back into the field, so that closing the section again saves it rather than
  // deletes it.
  if (hasDraft) diyInputBox->inputField->SetText(Prefs::GetString(ConstantUtils::SaveCommentCacheKey));
}

void CommentFunctionNode::ReceivePage(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestUserDiscuss_S2C& reply = msg.requestuserdiscuss();
  // Kept for Close, which hands the latest total to whoever opened the section.
  newDiscussCount = reply.totaldiscusscount();
  (discussSortRule == NEW_SORT ? newSortPanl : heatSortPanl)->RefreshListOrNot(reply);
  RefreshCommentNum(reply.totaldiscusscount());
}

void CommentFunctionNode::RefreshCommentNum(int64_t count) {
  HOTFIX(count);
  commentCountTxt->SetText(CommentCountLabel(count));
}

void CommentFunctionNode::ChooseHeat(bool isOn) {
  HOTFIX(isOn);
  if (!isOn) return;
  discussSortRule = HEAT_SORT;
  RefreshCommentList();
}

void CommentFunctionNode::ChooseTime(bool isOn) {
  HOTFIX(isOn);
  if (!isOn) return;
  discussSortRule = NEW_SORT;
  RefreshCommentList();
}

void CommentFunctionNode::RefreshCommentList() {
  HOTFIX();
  unsentText.clear();
  // Only the list by time is emptied first, so choosing it loads it afresh each time. The list by
  // heat may be kept by RefreshList.
  if (discussSortRule == NEW_SORT) newSortPanl->ResetDefault();
  (discussSortRule == NEW_SORT ? newSortPanl : heatSortPanl)->RefreshList();
}

void CommentFunctionNode::WriteComment() {
  HOTFIX();
  diyInputBox->OpenBox(CommentType::Comment);
}

void CommentFunctionNode::RequestInvestUserDiscussC2S() {
  HOTFIX();
  // A copy for PublishFailed, which can put the text back if the field has been emptied by then.
  unsentText = diyInputBox->inputField->GetText();
  RequestInvestUserDiscuss_C2S request;
  request.set_discusscontent(unsentText);
  request.set_discusstype(PUBLISH_DISCUSS);
  // The id must begin with a number that fits an int, as std::stoi throws otherwise.
  request.set_discussmodeid(std::stoi(discussModeId));
  request.set_discussmode(discussMode);
  MessageProcessor::SendHttpMessage(request);
  LastPublished() = PUBLISH_DISCUSS;
}

void CommentFunctionNode::PublishFailed() {
  HOTFIX();
  // Text typed since the failed comment was sent takes precedence and is not overwritten.
  if (unsentText.empty() || !diyInputBox->inputField->GetText().empty()) return;
  diyInputBox->OpenBox(CommentType::Comment);
  // The exchange empties the copy, so a second failure does not bring the same text back again.
  diyInputBox->inputField->SetText(std::exchange(unsentText, ""));
  RefreshCache(true);
}

void CommentFunctionNode::RefreshCache(bool isSend) {
  HOTFIX(isSend);
  const std::string& text = diyInputBox->inputField->GetText();
  if (text.empty()) {
    // The box's stored measures go with the text, as they describe a draft that no longer exists.
    for (const char* key :
         {ConstantUtils::SaveCommentCacheKey, ConstantUtils::InputFieldHeight, ConstantUtils::TransBottom})
      Prefs::DeleteKey(key);
  } else {
    Prefs::SetString(ConstantUtils::SaveCommentCacheKey, text);
    diyInputBox->SaveHeight();
  }
  // The label is renewed only while the section stays open; Close passes false, and Open sets the
  // label itself.
  if (isSend)
    writeCommentLabel->SetText(Tr(Prefs::HasKey(ConstantUtils::SaveCommentCacheKey) ? kDraftLabel : kWriteLabel));
}

void CommentFunctionNode::RefreshPairsStatus(const UserDiscuss& userDiscuss) {
  HOTFIX(userDiscuss);
  // The same comment may have a row in both lists, so both are told, and a list without it does
  // nothing.
  heatSortPanl->SynchronousPairsNum(userDiscuss);
  newSortPanl->SynchronousPairsNum(userDiscuss);
}

void CommentFunctionNode::HideComposer() { diyInputBox->Close(); }

void CommentFunctionNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  if (closeCallBack) closeCallBack(newDiscussCount);
  heatSortPanl->Close();
  newSortPanl->Close();
  // Whatever is still in the field becomes the draft that the next Open restores; an empty field
  // clears the stored one.
  RefreshCache(false);
}
