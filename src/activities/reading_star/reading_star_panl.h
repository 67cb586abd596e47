#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Image;
class ReadingStarNode;
class Toggle;
class Text;

/// One contribution: its author, date, words, pictures, visits and likes. A like reaches the server at most once a
/// period, with the state that the toggle ends on.
class ReadingStarPanl : public HotFixBaseInheritMono {
 public:
  void ReflushSelf(const protocol::ThisReadingStarRecord& record);
  void ChangeTab(bool isOn);
  void SendChangeLike();
  /// Opens the viewer at that picture of the record.
  void SetSprite(int index);

  protocol::ThisReadingStarRecord cur;
  Ref<ReadingStarNode> node;

 protected:
  void OnCreate() override;
  /// A hidden panel stops its routine, so what is pending goes at once.
  void OnDisable() override;

 private:
  Routine ReportLikes();
  void ShowThumbnail(int slot, const std::string& address, bool isCut);

  bool isClickGood = false;
  bool thisIsChange = false;
  Ref<Text> thisTime, title, id, nickName, visitCount, thisStarContent, thisStarLongContent, clickLikeCount,
      noClickLikeCount, picCountDes;
  Ref<Image> headicon;
  Ref<SceneObject> allBtn, picCount;
  Ref<Toggle> goodTab;
  std::vector<Ref<Image>> thisPics;
  /// Seconds between two reports of the like.
  float reportSeconds = 3;
  bool isReporting = false;

  REFLECTED(ReadingStarPanl)
};

/// The first `kShownCharacters` of a text longer than `kLongText`, and "..."; a shorter text whole.
std::string ShortenedContent(const std::string& content);
