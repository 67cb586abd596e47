/*
 * Fills a page with one article and keeps its collecting, sharing and commenting state. OpenNode
 * sets the article id and sends the request; the reply passes through SetRecommend, LoadContent
 * and RefreshCommentNum, after which a second request asks whether the share action is finished.
 * That answer starts the watch on the scroll position, which brings out the share guide at the
 * article's end. Despite its name, _isLoading turns true once an article has been filled in, and
 * it separates such a page from one still waiting. Close hands the last comment count to the
 * opener.
 */
#include "courses/read_article_detial_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/hooks/comment_hooks.h"
#include "core/misc_utils.h"
#include "core/platform/share_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "courses/article_recommend_cards.h"
#include "courses/audio_lesson_item.h"
#include "courses/read_class_tips_node.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/log_utils.h"
#include "widgets/articles/daily_article_content_item.h"

REFLECT(ReadArticleDetialNode, Node, titleTxt, creatDate, discussNumTxt, moreBtn, tagItem, tagParent, commentBtn,
        collectOn, collectOff, moreGo, itemParent, failed, loading, contentItemPfb, recommendTitle, audioLessonItem,
        gameItem, toolItem, dailyArticleBookItem, CollectClick, ShareClick, MoreClick, CommentClick, RequestArticle,
        scrollView, shareGuideObj, shareNormal, shareSelect)

using namespace protocol;

namespace {

constexpr int kSubtitleWidth = 45;
// Real seconds that LayOut waits between the creation of the blocks and the placing of moreGo.
constexpr double kLayoutDelay = 0.2;

}  // namespace

void ReadArticleDetialNode::OpenNode(int64_t articleId, bool, bool isBannerSkip, CountCallback callback) {
  const auto page = NodeManager::OpenFloatNode<ReadArticleDetialNode>();
  if (!page) return;
  // Cleared before the request so that LoadContent accepts the next reply; left true, the page
  // would keep the article it was filled with before.
  page->_isLoading = false;
  page->refreshCallback = std::move(callback);
  page->moreBtn->SetActive(isBannerSkip);
  page->_articleId = articleId;
  page->RequestArticle();
}

void ReadArticleDetialNode::RequestArticle() {
  HOTFIX();
  loading->SetActive(true);
  failed->SetActive(false);
  RequestArticleDetails_C2S request;
  request.set_articleid(_articleId);
  MessageProcessor::SendHttpMessage(request, true);
}

void ReadArticleDetialNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_ARTICLE_DETAILS_S2C,
                                              &ReadArticleDetialNode::ReadArticleDetailsS2C);
  MessageRoutes::ReplyTo(REQUEST_USER_ACTION_S2C).Add(this, &ReadArticleDetialNode::RequestUserAction);
  // The failed state shows only while nothing has been filled in; after that the article stays in
  // view and just the loading sign goes.
  MessageRoutes::ResultOf(REQUEST_ARTICLE_DETAILS_C2S).failed.Add(this, [this] {
    loading->SetActive(false);
    failed->SetActive(!_isLoading);
  });
}

/// The button hides while the comments are open, and comes back with their latest total.
void ReadArticleDetialNode::CommentClick() {
  HOTFIX();
  const auto& open = CommentHooks::Current().openComment;
  // Without a hook there is nothing to bring the button back, so it must not be hidden.
  if (!open) return;
  commentBtn->SetActive(false);
  open(std::to_string(_articleId), GAME_ARTICLE_TYPE, {this, [this](int64_t count) {
                                                         RefreshCommentNum(count);
                                                         commentBtn->SetActive(true);
                                                       }});
}

void ReadArticleDetialNode::ReadArticleDetailsS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestArticleDetails_S2C& reply = msg.requestarticledetails();
  // SetRecommend goes first because it sets isHave, which the LayOut routine started by
  // LoadContent reads.
  SetRecommend(reply.articledetail());
  LoadContent(reply.articledetail());
  RefreshCommentNum(reply.discusscount());
  // Asks for the state of the share action; RequestUserAction receives the answer.
  RequestUserAction_C2S shareGuideState;
  shareGuideState.add_actions()->set_type(ACTION_SHARE_DAILY_ARTICLE);
  MessageProcessor::SendHttpMessage(shareGuideState);
}

void ReadArticleDetialNode::RequestUserAction(const Msg_S2C& msg) {
  HOTFIX(msg);
  for (const ActionStatus& status : msg.requestuseraction().actions()) {
    if (status.action().type() != ACTION_SHARE_DAILY_ARTICLE) continue;
    shareGuideStatus = isFinshShareGuide = status.finish();
    // The answer can come more than once, but the scroll listener must be added a single time.
    if (isFollowingScroll) continue;
    isFollowingScroll = true;
    scrollView->onValueChanged.Add(this, [this](Vec2) { OnChangeRefresh(); });
  }
  // Checked at once too, since the page may already stand at its end when the answer comes, with
  // no scroll event to follow.
  OnChangeRefresh();
}

/// At the article's end, the guide to sharing shows until it has been dealt with.
void ReadArticleDetialNode::OnChangeRefresh() {
  HOTFIX();
  constexpr float kAtTheEnd = 0.0001f;
  // The vertical position runs from 1 at the top to 0 at the bottom: 0.4 returns here, 0.00005
  // goes on. Scrolling back up returns here as well, so a guide already shown stays.
  if (!isFollowingScroll || scrollView->NormalizedPosition().y > kAtTheEnd) return;
  shareGuideObj->SetActive(!shareGuideStatus);
  shareSelect->SetActive(!shareGuideStatus);
  shareNormal->SetActive(shareGuideStatus);
}

// Changes only what is seen. While shareGuideStatus is still false, OnChangeRefresh shows the
// guide again the next time the end is reached.
void ReadArticleDetialNode::RefreshGuideAnimStatus() {
  HOTFIX();
  shareGuideObj->SetActive(false);
  shareSelect->SetActive(false);
  shareNormal->SetActive(true);
}

/// Only the first reply fills the page; a later one brings the recommendation and the count up to date.
void ReadArticleDetialNode::LoadContent(const ReadArticle& art) {
  HOTFIX(art);
  if (_isLoading) return;
  _isLoading = true;
  // A copy that outlives the reply, because CollectClick later changes its collect flag and passes
  // it to the list.
  record = art;
  loading->SetActive(false);
  failed->SetActive(false);
  _articleId = art.articleid();
  isCollect = art.iscollect();
  ShowCollected();
  titleTxt->SetText(art.articletitle());
  creatDate->SetText(MiscUtils::ReduceStringToLength(art.articlesubtitle(), kSubtitleWidth));
  for (const auto& child : tagParent->Children()) {
    // tagItem is the template for the new chips, so it has to survive the clearing.
    if (child != tagItem) child->Destroy();
  }
  for (const std::string& tag : art.tags()) {
    const auto chip = Instantiate(tagItem, tagParent);
    chip->SetActive(true);
    chip->GetComponentInChildren<Text>()->SetText(Tr(tag));
  }
  for (const auto& block : blocks) {
    if (block) block->Host()->Destroy();
  }
  blocks.clear();
  for (const ContentItem& item : art.articlecontent()) {
    const auto block = Instantiate(contentItemPfb, itemParent);
    block->SetActive(true);
    block->SetContent(item);
    blocks.push_back(block);
  }
  StartRoutine(LayOut());
}

Routine ReadArticleDetialNode::LayOut() {
  HOTFIX_ROUTINE();
  co_await WaitRealSeconds(kLayoutDelay);
  // The blocks were added after moreGo, so it has to move behind them. isHave is read only after
  // the wait and thus follows the latest reply.
  moreGo->SetAsLastSibling();
  moreGo->SetActive(isHave);
}

/// One card shows, of the kind that the article recommends.
void ReadArticleDetialNode::SetRecommend(const ReadArticle& art) {
  HOTFIX(art);
  isHave = art.has_recommendfunction();
  // The title and cards keep their last content; LayOut hides moreGo when isHave is false.
  if (!isHave) return;
  const RecommendFunction& recommend = art.recommendfunction();
  const RecommendTypeEnum type = recommend.recommendtypeenum();
  audioLessonItem->SetActive(type == COURSE_VIDEO);
  toolItem->SetActive(type == TOOLS);
  gameItem->SetActive(type == GAME);
  dailyArticleBookItem->SetActive(type == BOOK_TYPE);
  switch (type) {
    case COURSE_VIDEO:
      recommendTitle->SetText("推荐课程");
      audioLessonItem->Init(recommend.coursevideosimple().courseid());
      audioLessonItem->SetJoinCount(recommend.coursevideosimple().joincount());
      break;
    case GAME:
      recommendTitle->SetText("推荐游戏");
      gameItem->Init(recommend.gamenature());
      break;
    case BOOK_TYPE:
      recommendTitle->SetText("推荐书籍");
      dailyArticleBookItem->Init(recommend.bookdetail());
      break;
    // The tools card takes no data from the reply, so the title is all there is to set.
    case TOOLS: recommendTitle->SetText("推荐练习"); break;
  }
}

void ReadArticleDetialNode::RefreshCommentNum(int64_t count) {
  HOTFIX(count);
  commentCount = count;
  discussNumTxt->SetText(CommentCountLabel(count));
}

void ReadArticleDetialNode::CollectClick() {
  HOTFIX();
  // The new state shows without waiting for the server. The record is changed before the list sees
  // it, because an open list may build a new collected row from it.
  isCollect = !isCollect;
  record.set_iscollect(isCollect);
  if (const auto list = ReadClassTipsNode::Find()) list->RefreshCollectList(record, isCollect);
  ShowCollected();
  Toast(isCollect ? "已收藏" : "已取消收藏");
  RequestArticleCollect_C2S request;
  request.set_articleid(_articleId);
  request.set_iscollect(isCollect);
  MessageProcessor::SendHttpMessage(request);
}

void ReadArticleDetialNode::ShowCollected() {
  collectOn->SetActive(isCollect);
  collectOff->SetActive(!isCollect);
}

void ReadArticleDetialNode::ShareClick() {
  HOTFIX();
  // Tested before it is set below, so a first share reports the action and a repeated click does
  // not.
  if (!isFinshShareGuide) RuntimeTool::SendMessageUserAction(ACTION_SHARE_DAILY_ARTICLE);
  isFinshShareGuide = shareGuideStatus = true;
  RefreshGuideAnimStatus();
  // For article 42 the link ends in ArticleId=42.
  const std::string link = ConstantUtils::ArticleShareUrl() + "ArticleId=" + UrlEscape(std::to_string(_articleId));
  if (RuntimeTool::IsTestChannel()) LogUtils::LogError("每日阅读分享链接：" + link);
  ShareManager::Instance()->OpenSharePanelForUrl("阅读文章详情", "31030000060", link, "31030000070");
}

void ReadArticleDetialNode::MoreClick() {
  HOTFIX();
  NodeManager::OpenNode<ReadClassTipsNode>();
  RefreshGuideAnimStatus();
  // 1 is the top, where OnChangeRefresh returns early and leaves the guide hidden.
  scrollView->SetVerticalNormalizedPosition(1);
}

void ReadArticleDetialNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  RefreshGuideAnimStatus();
  if (!isFinshShareGuide) RuntimeTool::SendMessageUserAction(ACTION_SHARE_DAILY_ARTICLE);
  // These stored values last no longer than the page.
  Prefs::DeleteKey(ConstantUtils::SaveCommentCacheKey);
  Prefs::DeleteKey(ConstantUtils::InputFieldHeight);
  Prefs::DeleteKey(ConstantUtils::TransBottom);
  // The latest total, from the article reply or from the comment view. An opener may pass no
  // callback.
  if (refreshCallback) refreshCallback(commentCount);
}
