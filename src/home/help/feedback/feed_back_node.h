#pragma once

#include "core/screens/node.h"
#include "engine/render/texture.h"
#include "net/protocol/protocol.h"
#include "widgets/pictures/picture_slot.h"
#include "widgets/scroll/paged_list.h"

class Button;
class FeedBackNode;
class Image;
class InputField;
class RectTransform;
class ScrollRectPaged;
class Text;
class Toggle;

/// One picture slot of a report, which tells the screen through events.
class PictureUploader : public PictureSlot {
 protected:
  void PictureAdded() override;
  void PictureDeleted() override;

 private:
  Ref<FeedBackNode> feedBackNode;

  REFLECTED(PictureUploader)
};

/// An operator's reply to an earlier report.
class ReplyItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::FeedbackReply& feedbackReply);

 private:
  Ref<Text> questionTxt, replyTxt, dateTxt;

  REFLECTED(ReplyItem)
};

/// The replies to the user's reports, five a page.
class ReceiveReplyPanel : public HotFixBaseInheritMono {
 public:
  static constexpr int kRowsPerPage = 5;

  void RefreshListOrNot(const protocol::Msg_S2C& message);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void Request();
  static Routine RefreshList(Ref<ReceiveReplyPanel> panel, std::vector<protocol::FeedbackReply> replies);

  Ref<ReplyItem> replyItemPfb;
  Ref<SceneObject> replyItemParent, nullObj, refreshObj, failedObj;
  Ref<ScrollRectPaged> scrollRectPage;
  PagedList pages{kRowsPerPage};
  bool hasStarted = false;

  REFLECTED(ReceiveReplyPanel)
};

/// Tells the makers what the user thinks: a kind, a text, a contact and a few pictures, which are uploaded first.
/// Its panel lists the replies to earlier reports.
class FeedBackNode : public Node {
 public:
  void Init() override;
  void UploadPicture();
  void DeletePicture();
  void ShowFeedBackResult(bool isSuccess);

 private:
  void SubmitBtnClick();
  void UploadJpg2ServerResult(const std::vector<std::string>& urlList);
  void Remind(const std::string& text);
  void JudgeTextLimitStatus(const std::string& text);
  void ResetPictures();
  void ShowPictureCount();
  void Reenable();

  Ref<SceneObject> receiveReplyPanel;
  Ref<InputField> options, contact;
  Ref<Toggle> suggestTab, bugTab, optimizeTab;
  Ref<Button> submitBtn;
  std::vector<Ref<PictureUploader>> PictureUploaders;
  PictureSlotRow pictures;
  Ref<Text> TextPictureCurCount, reduceNum;

  protocol::FeedbackType feedbackType = protocol::PRODUCT_PROPOSAL;
  int defaultRamainWords = 500;

  REFLECTED(FeedBackNode)
};
