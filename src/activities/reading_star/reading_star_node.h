#pragma once

#include "core/media/picture_budget.h"
#include "core/screens/node.h"
#include "engine/render/texture.h"
#include "net/protocol/protocol.h"
#include "widgets/pictures/picture_slot.h"
#include "widgets/scroll/paged_list.h"

class Button;
class Image;
class InputField;
class PanelScrollRectCenter;
class ReadingStarNode;
class ReadingStarPanl;
class ScrollRectPaged;
class SecondaryWindow;
class Text;

/// A slot of the contribution form that holds one picture, which tells the screen directly.
class ReadingPictureUpLoad : public PictureSlot {
 public:
  Ref<ReadingStarNode> node;

 protected:
  void PictureAdded() override;
  void PictureDeleted() override;

  REFLECTED(ReadingPictureUpLoad)
};

/// A past star in the history list.
class ReadingstarHistoryItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::ThisReadingStarRecord& record);
  void See();

  Ref<ReadingStarNode> node;
  protocol::ThisReadingStarRecord starRecord;
  Ref<Text> likeCount;

 private:
  Ref<Text> time, nickName, visCount;
  Ref<Image> icon;

  REFLECTED(ReadingstarHistoryItem)
};

/// The reading-star campaign: this term's star, the form to contribute, and the stars of past terms.
class ReadingStarNode : public Node {
 public:
  static constexpr int kHistoryRowsPerPage = 30;

  /// How the campaign stood when the server last said; it outlives the screen.
  static protocol::ReadingStarActiveInfo& ActiveInfo();

  void UIAdapt() override;
  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

  void BtnClick();
  /// Asks for the next page of the earlier stars.
  void RequestRankList();
  void RequestReadingStarOnRankList(const protocol::Msg_S2C& reply);
  void GetNextPage();
  void SetState(bool show);
  void SubmitClick();
  void ReportFeedBack_C2S();
  void UploadJpg2ServerResult(const std::vector<std::string>& addresses);
  /// The server took the contribution: only then is it counted and the form closed.
  void ContributionTaken();
  /// It did not: the form stays as it is, and may be sent again.
  void ContributionRefused();
  void Clear();
  void Send(int64_t recordId);
  void UploadPicture();
  void DeletePicture();
  void OpenRecord(const Ref<ReadingstarHistoryItem>& row);
  void OpenContribution();
  /// A history row's like count follows a toggle in the record window.
  void ShowLikes(const protocol::ThisReadingStarRecord& record);

  // The full-screen picture viewer, which both record panels use.
  void SetSprites(const protocol::ThisReadingStarRecord& record, int index);
  void ItemChange(const Ref<SceneObject>& page);

  /// The users' photos that the screen shows, the panels' thumbnails and the viewer's.
  PictureBudget& Photos() { return photos; }

 private:
  /// The controls of the term's period.
  void ShowPeriod();
  void ShowContributeControls();
  /// The viewer's photo at that page, and those beside it, which a swipe brings.
  void ShowPhotosAround(int page);

  Ref<SceneObject> putOut, applyObj, noHaveObj, checkObj;
  /// The foot of the screen, which holds the two controls of the contribution period.
  Ref<SceneObject> applyBar;
  Ref<ReadingStarPanl> thisPanl, historyPanl;
  Ref<SecondaryWindow> share, history, historyPanlWindow;
  std::vector<Ref<ReadingPictureUpLoad>> PictureUploaders;
  PictureSlotRow pictures;
  Ref<Button> submitBtn;
  Ref<InputField> shareTitle, shareContent;
  Ref<Text> shareTitleCount;
  Ref<SceneObject> historyBtn;
  Ref<ScrollRectPaged> paged;
  Ref<SceneObject> historyRoot;
  Ref<ReadingstarHistoryItem> item;
  std::vector<Ref<ReadingstarHistoryItem>> items;
  Ref<SceneObject> nullTips, CurrefreshObj;
  PagedList historyPages{kHistoryRowsPerPage};
  std::vector<Ref<SceneObject>> rectTransforms;

  Ref<SceneObject> showAllImage;
  Ref<PanelScrollRectCenter> panel;
  std::vector<Ref<SceneObject>> layoutElements;
  std::vector<Ref<Image>> images;
  Ref<Text> ShowCount;
  protocol::ThisReadingStarRecord cur;
  PictureBudget photos;

  REFLECTED(ReadingStarNode)
};
