#pragma once

#include <array>

#include "core/screens/node.h"
#include "net/protocol/protocol.h"
#include "widgets/scroll/paged_list.h"

class ArticleItem;
class ScrollRectPaged;
class Toggle;

/// The daily articles in three lists, all, unread and collected, each loaded a page at a time when its tab is chosen.
class ReadClassTipsNode : public Node {
 public:
  static constexpr int kLists = 3, kPageRows = 10;

  /// Empty unless the list is open.
  static Ref<ReadClassTipsNode> Find();

  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;
  void RequestArticleModuleC2S(protocol::ShowType type, int pageId);
  /// The detail page has collected the article, or given it back.
  void RefreshCollectList(const protocol::ReadArticle& article, bool isAdd);
  void RefreshAllCollectStatus(bool isCollect, const protocol::ReadArticle& article);
  void RefreshAllReadStatus(const protocol::ReadArticle& article);
  /// Each row of the article, in every list, shows that many comments.
  void RefreshAllCommentCounts(int64_t articleId, int64_t count);
  void GetNextPage(int id);
  void SetState(bool isShow, int id);

 private:
  void ReceivePage(const protocol::Msg_S2C& msg);
  void PageFailed();
  void Choose(protocol::ShowType type, int id);
  Routine AddPage(std::vector<protocol::ReadArticle> articles, int id);
  void AddItem(const protocol::ReadArticle& article, int id);
  void ShowEmpty(int id);
  void RetryAll() { RequestArticleModuleC2S(showType, static_cast<int>(showType) - 1); }

  std::vector<Ref<Toggle>> tabs;
  std::vector<Ref<SceneObject>> itemParent, nullTips, refreshObj, failed;
  std::vector<Ref<ScrollRectPaged>> scrollRectPage;
  Ref<ArticleItem> itemPfb;
  std::array<PagedList, kLists> pages{PagedList(kPageRows), PagedList(kPageRows), PagedList(kPageRows)};
  std::array<std::vector<Ref<ArticleItem>>, kLists> lists;
  protocol::ShowType showType = protocol::ALL_TYPE;

  REFLECTED(ReadClassTipsNode)
};
