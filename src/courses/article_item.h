#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Image;
class Text;

/// A row of a list of daily articles: picture, title, subtitle, tags and comment count, with marks for unread and
/// collected. A tap opens the article.
class ArticleItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::ReadArticle& readArticle);
  void ShowCommentCount(int64_t count);
  void Open() { SetActive(true); }
  void DestroySelf() { Host()->Destroy(); }
  /// Shows the unread mark while `isRead` is true, as the lists call it.
  void RefreshReadStatus(bool isRead);
  void RefreshCollectionStatus(bool isCollect);
  int64_t ArticleId() const { return articleId; }
  const protocol::ReadArticle& Article() const { return _readArticle; }

 private:
  void OnClick();

  Ref<Image> icon;
  Ref<SceneObject> newMark, tagItem, tagParent, collectStatus;
  Ref<Text> titleTxt, contentText, discussCount;
  int64_t articleId = 0;
  protocol::ReadArticle _readArticle;

  REFLECTED(ArticleItem)
};
