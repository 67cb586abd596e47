#pragma once

#include <map>

#include "core/screens/node.h"
#include "net/protocol/protocol.h"
#include "widgets/scroll/paged_list.h"

class CommentFunctionNode;
class CommentItem;
class DIYInputBox;
class Image;
class ScrollRectPaged;
class Text;
class Toggle;

/// One order of the comments, hottest or newest: a list that grows by a page when it is pulled past its end.
class CommentByTypeParent : public HotFixBaseInheritMono {
 public:
  static constexpr int kRowsPerPage = 10;

  void RequestUserDiscussC2S(const std::string& _discussModeId, protocol::DiscussMode _discussMode);
  void RefreshListOrNot(const protocol::RequestUserDiscuss_S2C& s2c);
  void RefreshList();
  void ResetDefault();
  void Close();
  void SynchronousPairsNum(const protocol::UserDiscuss& userDiscuss);
  void GetNextPage();
  void SetState(bool isShow);
  /// The page asked for could not come: the list may ask again, and an empty one shows that it failed.
  void PageFailed();
  /// Asks again for the page that failed.
  void Retry();
  protocol::DiscussSortRule SortRule() const { return discussSortRule; }

 protected:
  void OnStart() override;

 private:
  Routine AddPage(std::vector<protocol::UserDiscuss> records);
  void AddOne(const protocol::UserDiscuss& record);
  void DestroyRows();

  Ref<CommentFunctionNode> baseCF;
  protocol::DiscussSortRule discussSortRule = protocol::HEAT_SORT;
  Ref<CommentItem> CommentItemPfb;
  Ref<SceneObject> commentItemPar, refreshObj, nullObj, loading, failed;
  Ref<ScrollRectPaged> scrollRectPage;
  /// Once the end has come, a pull asks for the last page again, which brings the comments added since.
  PagedList pages{kRowsPerPage};
  int64_t curCommentCount = 0;
  std::map<int64_t, Ref<CommentItem>> itemDic;

  REFLECTED(CommentByTypeParent)
};

/// The comments on one thing, hottest or newest first, with a box in which to write one. A draft outlives the section.
class CommentFunctionNode : public Node {
 public:
  /// Empty unless a section is open.
  static Ref<CommentFunctionNode> Find();
  /// `callback` hears the latest total when the section closes.
  static void OpenComment(const std::string& _discussModeId, protocol::DiscussMode _discussMode,
                          Callback<int64_t> callback);
  /// The kind of the last publish, which decides what a success refreshes.
  static protocol::DiscussType& LastPublished();

  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

  void ChooseHeat(bool isOn);
  void ChooseTime(bool isOn);
  void RefreshCommentList();
  void RequestInvestUserDiscussC2S();
  void RefreshCache(bool isSend);
  void RefreshPairsStatus(const protocol::UserDiscuss& userDiscuss);
  void RefreshCommentNum(int64_t count);
  /// A comment that did not go out goes back into the box, so that nothing typed is lost.
  void PublishFailed();
  void HideComposer();
  const std::string& ModeId() const { return discussModeId; }
  protocol::DiscussMode Mode() const { return discussMode; }

 private:
  void ReceivePage(const protocol::Msg_S2C& msg);
  void WriteComment();
  void ShowHead();

  Ref<Text> commentCountTxt, commentDes, writeCommentLabel;
  Ref<Image> headImg;
  Ref<Toggle> byTimeTab, byHeatTab;
  Ref<CommentByTypeParent> heatSortPanl, newSortPanl;
  Ref<DIYInputBox> diyInputBox;
  std::string discussModeId;
  protocol::DiscussMode discussMode = protocol::READER_DISCUSS_TYPE;
  protocol::DiscussSortRule discussSortRule = protocol::HEAT_SORT;
  Callback<int64_t> closeCallBack;
  int64_t newDiscussCount = 0;
  /// What was last sent, until the server has taken it.
  std::string unsentText;

  REFLECTED(CommentFunctionNode)
};
