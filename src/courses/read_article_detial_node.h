#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class ArticleGameItem;
class ArticleToolItem;
class AudioLessonItem;
class DailyArticleBookItem;
class DailyArticleContentItem;
class ScrollView;
class Text;

/// One daily article: its title, tags and blocks, what it recommends, collecting and sharing it, and its comments.
/// When it closes, its opener hears the comment count.
class ReadArticleDetialNode : public Node {
 public:
  using CountCallback = Callback<int64_t>;

  /// `isBannerSkip` shows the way to the list of articles; `isMsgSkip` says that a message opened it, which changes
  /// nothing. `callback` hears the comment count when the page closes.
  static void OpenNode(int64_t articleId, bool isMsgSkip, bool isBannerSkip, CountCallback callback);

  void Init() override;
  void Close(bool isActiveClose = true) override;
  void RefreshCommentNum(int64_t count);

 private:
  /// Asks for the article, again after a failure.
  void RequestArticle();
  void ReadArticleDetailsS2C(const protocol::Msg_S2C& msg);
  void LoadContent(const protocol::ReadArticle& art);
  void SetRecommend(const protocol::ReadArticle& art);
  Routine LayOut();
  void CollectClick();
  void ShareClick();
  void MoreClick();
  void CommentClick();
  void ShowCollected();
  void RequestUserAction(const protocol::Msg_S2C& msg);
  void OnChangeRefresh();
  void RefreshGuideAnimStatus();

  Ref<Text> titleTxt, creatDate, discussNumTxt;
  Ref<SceneObject> moreBtn, tagItem, tagParent, commentBtn, collectOn, collectOff, moreGo, itemParent, failed, loading;
  Ref<DailyArticleContentItem> contentItemPfb;
  Ref<ScrollView> scrollView;
  /// Shown once the article has been read to its end, until the user has shared one, with the share button lit.
  Ref<SceneObject> shareGuideObj, shareNormal, shareSelect;
  /// The recommendation: a title that names its kind, and one card of each kind, of which one shows.
  Ref<Text> recommendTitle;
  Ref<AudioLessonItem> audioLessonItem;
  Ref<ArticleGameItem> gameItem;
  Ref<ArticleToolItem> toolItem;
  Ref<DailyArticleBookItem> dailyArticleBookItem;
  std::vector<Ref<DailyArticleContentItem>> blocks;
  int64_t _articleId = 0;
  int64_t commentCount = 0;
  bool isCollect = false, _isLoading = false, isHave = false;
  /// Whether the guide has been dealt with on this page, and whether the server knows the user has shared.
  bool shareGuideStatus = true, isFinshShareGuide = true, isFollowingScroll = false;
  protocol::ReadArticle record;
  CountCallback refreshCallback;

  REFLECTED(ReadArticleDetialNode)
};
