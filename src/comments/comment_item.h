#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Image;
class RadioButton;
class Text;

/// A comment in the comment section, or the comment at the head of its reply thread.
class CommentItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::UserDiscuss& userDiscuss, protocol::DiscussMode _discussMode);
  void SetLikeStatusAndNum(bool _isLike, int64_t _likeNum);
  void PariseResult(bool _isLike);
  int64_t CommentId() const { return commentId; }
  const protocol::UserDiscuss& Record() const { return _userDiscuss; }

 protected:
  void OnStart() override;

 private:
  void OnClick();

  Ref<RadioButton> likeRadio;
  Ref<SceneObject> revertBtn, mImageObj;
  Ref<Image> headImage;
  Ref<Text> nickName, commentText, likeNum, revertNum;
  bool isRevertUse = false;
  int64_t commentId = 0, curLikeCount = 0;
  /// Set while the row shows a record, whose like is no tap.
  bool isFilling = false;
  protocol::UserDiscuss _userDiscuss;
  protocol::DiscussMode discussMode = protocol::READER_DISCUSS_TYPE;

  REFLECTED(CommentItem)
};

/// A reply in a thread.
class CommentRevertItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::UserSecondDiscuss& userSecondDiscuss);
  void SetLikeStatusAndNum(bool _isLike, int64_t _likeNum);
  void PariseResult(bool _isLike);

 protected:
  void OnStart() override;

 private:
  void OnClick();

  Ref<RadioButton> likeRadio;
  Ref<SceneObject> revertBtn, mImageObj;
  Ref<Image> headImage;
  Ref<Text> nickName, commentText, likeNum;
  int64_t revertId = 0, curLikeCount = 0, replayUserId = 0;
  bool isExamine = false, isReply = false, isFilling = false;

  REFLECTED(CommentRevertItem)
};

/// The like count after a tap on a row that showed `count`, as the server will count it.
int64_t CountAfterLike(int64_t count, bool isLike);
