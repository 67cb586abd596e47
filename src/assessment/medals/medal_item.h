#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Graphic;
class Image;
class Text;

/// One medal: its picture in its frame and, where the template has them, its name, description, game and date.
class MedalItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::MedalList& medal, protocol::MedalType family);
  /// A past medal, of which only the picture shows.
  void InitHistoryMedal(const protocol::HistoryMedal& historyMedal);

  protocol::MedalList medalData;
  protocol::MedalType medalType = protocol::MEDAL_TRAIN;

 private:
  void ShowPictures(int64_t medalId, bool isGet);
  void OpenDetail();

  Ref<Image> icon, bgIcon, gmaeIcon;
  OptionalRef<Text> title, describe, gameTxt, isGetTxt;

  REFLECTED(MedalItem)
};

/// The badge of the user's title. A tap tells what the next one takes.
class TitleIconItem : public HotFixBaseInheritMono {
 public:
  void InitData(int64_t currentId, int64_t nextTitleId);

 private:
  void OnClick();

  Ref<Graphic> titleIconBg1;
  Ref<Text> titleTxt;
  Ref<SceneObject> canHideObj;
  Color notGetColor;
  int64_t curId = 0, nextId = 0;

  REFLECTED(TitleIconItem)
};
