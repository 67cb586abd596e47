/*
 * Keeps three article lists side by side, each with its own page counter, rows and state objects,
 * all found by the same index. Choosing a tab or pulling a list past its end leads to
 * RequestArticleModuleC2S, and the reply goes through ReceivePage to AddPage, which makes one row
 * per frame. Replies and failures carry no list, so showType decides where they land and must be
 * set before a request goes out. The Refresh methods carry changes made elsewhere into rows that
 * already exist.
 */
#include "courses/read_class_tips_node.h"

#include "core/eternal_game_object.h"
#include "core/screens/node_manager.h"
#include "courses/article_item.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "widgets/scroll/scroll_rect_paged.h"

REFLECT(ReadClassTipsNode, Node, tabs, itemParent, nullTips, refreshObj, failed, scrollRectPage, itemPfb, RetryAll)

using namespace protocol;

namespace {

// Indexes into tabs, lists, pages and the other arrays, not values of ShowType.
constexpr int kCollected = 2, kUnread = 1;

// The way back from a type to its list. The other direction is index plus 1, as in Choose and
// GetNextPage, so the order of the tabs must follow the values of ShowType.
int ListOf(ShowType type) { return type == COLLECT_TYPE ? kCollected : type == READ_TYPE ? kUnread : 0; }

}  // namespace

Ref<ReadClassTipsNode> ReadClassTipsNode::Find() { return NodeManager::GetNode<ReadClassTipsNode>(); }

void ReadClassTipsNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_ARTICLE_MODULE_S2C, &ReadClassTipsNode::ReceivePage);
  MessageRoutes::ResultOf(REQUEST_ARTICLE_MODULE_C2S).failed.Add(this, &ReadClassTipsNode::PageFailed);
  for (int id = 0; id < kLists && id < static_cast<int>(tabs.size()); ++id) {
    tabs[id]->onValueChanged.Add(this, [this, id](bool isOn) {
      // A change of tab also tells the toggle that goes off, which must not start a request.
      if (isOn) Choose(static_cast<ShowType>(id + 1), id);
    });
  }
}

void ReadClassTipsNode::Open() {
  HOTFIX();
  Node::Open();
  for (int id = 0; id < kLists; ++id) {
    scrollRectPage[id]->SetActions({this, [this, id] { GetNextPage(id); }},
                                   {this, [this, id](bool isShow) { SetState(isShow, id); }});
  }
  RequestArticleModuleC2S(ALL_TYPE, 0);
}

void ReadClassTipsNode::RequestArticleModuleC2S(ShowType type, int pageId) {
  HOTFIX(type, pageId);
  // pageId is the index of the list; the number of the page comes from the list's counter. Without
  // a next page no request goes out.
  const std::optional<int> page = pages[pageId].Next();
  if (!page) return;
  failed[pageId]->SetActive(false);
  RequestArticleModule_C2S request;
  request.set_page(*page);
  request.set_rows(kPageRows);
  request.set_showtype(type);
  MessageProcessor::SendHttpMessage(request);
}

void ReadClassTipsNode::Choose(ShowType type, int id) {
  showType = type;
  // A list without rows asks again, for what was collected or left unread since it came empty.
  if (lists[id].empty() && !pages[id].IsLoading()) pages[id].Reset();
  // A list past its first page keeps its rows when its tab is chosen again; further pages come
  // through GetNextPage.
  if (pages[id].IsFirst()) RequestArticleModuleC2S(type, id);
}

/// The reply names no list: it belongs to the tab chosen when it comes.
void ReadClassTipsNode::ReceivePage(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestArticleModule_S2C& reply = msg.requestarticlemodule();
  const int id = ListOf(showType);
  // Awaits is tested first, so a page that the list did not ask for never reaches Take and leaves
  // the counter alone.
  if (!pages[id].Awaits(reply.page()) || !pages[id].Take(reply.articlelist_size())) return;
  if (reply.page() == 1) nullTips[id]->SetActive(pages[id].IsEmpty());
  if (reply.articlelist_size() > 0) {
    // Off while the rows come in, so the height is not fitted anew for each one; AddPage turns it
    // on again after the last.
    if (const auto fitter = itemParent[id]->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
    // The routine goes on over later frames, after the message has been handled, so it gets its
    // own copy of the articles.
    EternalGameObject::Instance()->StartRoutine(AddPage({reply.articlelist().begin(), reply.articlelist().end()}, id));
  }
  scrollRectPage[id]->PageLoadComplete();
}

/// A first page that fails shows its failed state; a later one lets the list ask for the same page again.
void ReadClassTipsNode::PageFailed() {
  const int id = ListOf(showType);
  pages[id].Fail();
  failed[id]->SetActive(pages[id].IsFirst());
  scrollRectPage[id]->PageLoadComplete();
}

Routine ReadClassTipsNode::AddPage(std::vector<ReadArticle> articles, int id) {
  HOTFIX_ROUTINE(articles, id);
  for (const ReadArticle& article : articles) {
    AddItem(article, id);
    // The next frame, not the end of this one, which would make a second card in it.
    co_await NextFrame{};
  }
  if (const auto fitter = itemParent[id]->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(true);
}

void ReadClassTipsNode::AddItem(const ReadArticle& article, int id) {
  const auto row = Instantiate(itemPfb, itemParent[id]);
  row->InitData(article);
  // The row needs its article before it opens.
  row->Open();
  lists[id].push_back(row);
}

void ReadClassTipsNode::GetNextPage(int id) {
  HOTFIX(id);
  RequestArticleModuleC2S(static_cast<ShowType>(id + 1), id);
}

void ReadClassTipsNode::SetState(bool isShow, int id) {
  HOTFIX(isShow, id);
  // Rows are appended behind it as pages arrive, so it is moved back to the end each time.
  refreshObj[id]->SetAsLastSibling();
  refreshObj[id]->SetActive(isShow);
}

void ReadClassTipsNode::RefreshCollectList(const ReadArticle& article, bool isAdd) {
  HOTFIX(article, isAdd);
  auto& collected = lists[kCollected];
  if (!isAdd) {
    std::erase_if(collected, [&](const Ref<ArticleItem>& row) {
      if (!row || row->ArticleId() != article.articleid()) return false;
      // The row's object goes together with its entry; erasing the entry alone would leave the
      // card on the screen.
      row->DestroySelf();
      return true;
    });
    ShowEmpty(kCollected);
  } else if (!collected.empty()) {
    // A list without rows is left alone, since Choose asks the server again when its tab is next
    // chosen. A row added here would stop that reset.
    AddItem(article, kCollected);
  }
  for (const auto& row : collected) {
    if (row && row->ArticleId() == article.articleid()) row->RefreshReadStatus(false);
  }
  RefreshAllCollectStatus(isAdd, article);
}

void ReadClassTipsNode::ShowEmpty(int id) { nullTips[id]->SetActive(lists[id].empty()); }

void ReadClassTipsNode::RefreshAllCollectStatus(bool isCollect, const ReadArticle& article) {
  HOTFIX(isCollect, article);
  // One article can have a row in several lists, so the search goes on after a match.
  for (const auto& list : lists) {
    for (const auto& row : list) {
      if (row && row->ArticleId() == article.articleid()) row->RefreshCollectionStatus(isCollect);
    }
  }
}

void ReadClassTipsNode::RefreshAllReadStatus(const ReadArticle& article) {
  HOTFIX(article);
  for (const auto& list : lists) {
    for (const auto& row : list) {
      if (row && row->ArticleId() == article.articleid()) row->RefreshReadStatus(false);
    }
  }
}

void ReadClassTipsNode::RefreshAllCommentCounts(int64_t articleId, int64_t count) {
  HOTFIX(articleId, count);
  for (const auto& list : lists) {
    for (const auto& row : list) {
      if (row && row->ArticleId() == articleId) row->ShowCommentCount(count);
    }
  }
}

void ReadClassTipsNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // The counters start over, so the request in Open asks for the first page again.
  for (PagedList& list : pages) list.Reset();
}
