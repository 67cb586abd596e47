#pragma once

#include <map>

#include "core/screens/node.h"
#include "net/protocol/protocol.h"
#include "widgets/scroll/paged_list.h"

class CommentItem;
class CommentRevertItem;
class DIYInputBox;
class ScrollRectPaged;
class Text;

/// A comment with the replies under it, a page at a time, and a box in which to answer it or any reply.
class CommonRevertNode : public Node {
 public:
  static constexpr int kRowsPerPage = 20;

  /// Empty unless a thread is open.
  static Ref<CommonRevertNode> Find();
  static void OpenNode(int64_t commonId, protocol::DiscussMode _discussMode);

  void Init() override;
  void Close(bool isActiveClose = true) override;
  /// The next reply answers this comment or reply, and its writer.
  void Answer(int64_t discussId, int64_t userId);
  void RequestInvestUserDiscussC2S();
  void RefreshList();
  void GetNextPage();
  void SetState(bool isShow);
  void PublishFailed();

 private:
  void RequestPage();
  /// A page that could not come: the first shows the failed state, a later one may be pulled for again.
  void PageFailed();
  void ReceivePage(const protocol::Msg_S2C& msg);
  Routine AddPage(std::vector<protocol::UserSecondDiscuss> replies);
  void AddOne(const protocol::UserSecondDiscuss& reply);

  Ref<Text> title;
  Ref<CommentItem> commentItem;
  Ref<CommentRevertItem> revertItemPfb;
  Ref<SceneObject> revertItemPar, refreshObj, nullObj, loading, failed;
  Ref<ScrollRectPaged> scrollRectPage;
  Ref<DIYInputBox> diyInputBox;
  /// Once the end has come, a pull asks for the last page again, which brings the replies added since.
  PagedList pages{kRowsPerPage};
  std::map<int64_t, Ref<CommentRevertItem>> itemDic;
  int64_t curRevertCount = 0, mainCommentId = 0, commonOrevertID = 0, replayUserId = 0;
  protocol::DiscussMode discussMode = protocol::READER_DISCUSS_TYPE;
  std::string unsentText;

  REFLECTED(CommonRevertNode)
};
