#pragma once

#include <map>

#include "net/protocol/protocol.h"
#include "tools/tool.h"

class CommonAnimationNew;
class Image;
class Slider;
class Text;

namespace Games {

enum class Tool3ModeType { TOOL3_MODE1 = 1, TOOL3_MODE2 };

/// One mode at one speed: what the panel shows and how long the light rests on a ring.
struct Tool3DataConfig {
  Tool3ModeType Mode = Tool3ModeType::TOOL3_MODE1;
  std::string ModeName, ModeExplain;
  int Speed = 1;
  std::string SpeedDes;
  float Time = 1;
};

/// The scale of ring `k`, counted from the centre: each step wider than the last by a tenth.
float RingScale(int k);
/// The fewest rings that mode can light.
int FewestRings(Tool3ModeType mode);
/// The most rings that mode lights, as "Tool3Config" has it: the detail page offers no more, nor does the server keep
/// more.
int MostRings(Tool3ModeType mode);

/// Where the light goes after `cur` among `count` rings; `isAdd` says whether it is moving outwards.
int NextRing(Tool3ModeType mode, int cur, int count, bool& isAdd);

/// The rings tool's choice, for as long as the app runs, kept in step with the server.
class Tool3Manager : public HotFixBaseInheritMono {
 public:
  static constexpr int kSpeeds = 5;

  static Ref<Tool3Manager> Instance();

  void Init();
  void SetCurSpeed(int value);
  int GetCurSpeed() const { return curSpeed; }
  void SetCyl(int _cyl);
  int GetCyl() const { return cyl; }
  void SetCurMode(Tool3ModeType modeType) { curModeType = modeType; }
  Tool3ModeType GetCurMode() const { return curModeType; }
  /// A combination missing from the tables is logged, and the nearest one used.
  Tool3DataConfig GetCurData() const;
  void RequestUpdVisionRangeC2S(protocol::CRUD cRUD);
  void RequestUpdVisionRangeS2C(const protocol::Msg_S2C& msg);

  /// Run after a speed or ring-count change; the panel that set them may be gone.
  Callback<> setSpeedAction, setCylAction;

 private:
  void OnCreate() override;

  std::map<Tool3ModeType, std::map<int, Tool3DataConfig>> datas;
  Tool3ModeType curModeType = Tool3ModeType::TOOL3_MODE1;
  int cyl = 3, curSpeed = 1;

  REFLECTED(Tool3Manager)
};

/// One ring, lit or not.
class Tool3Circle : public HotFixBaseInheritMono {
 public:
  void Init(int index);
  void Change();
  void SetRectScale(float scale);

 private:
  std::vector<SpritePtr> circleIcons;
  Ref<SceneObject> normal, select;
  Ref<Image> normalIcon, selectIcon;
  Ref<SceneObject> rect;

  REFLECTED(Tool3Circle)
};

/// A mode button of the rings panel.
class Tool3ChangeBtn : public HotFixBaseInheritMono {
 public:
  void Init();
  void Change();

  Tool3ModeType modeType = Tool3ModeType::TOOL3_MODE1;

 private:
  Ref<SceneObject> normal, select;

  REFLECTED(Tool3ChangeBtn)
};

/// Concentric rings round a picture, one lit at a time, the light stepping outwards and back so that the gaze
/// widens.
class Tool3 : public Tool {
 public:
  void Init() override;
  void StartGame() override;

  void RandomBg();
  void Creat();
  Routine PlayAnim();
  int GetNext();

 private:
  float wait = 3;
  int round = 3;
  int speed = 1;
  std::vector<Ref<SceneObject>> bgs;
  std::vector<SpritePtr> centers;
  Ref<Image> centerIcon;
  Ref<Tool3Circle> tool3CirclePfb;
  Ref<SceneObject> tool3CircleParent;
  std::vector<Ref<Tool3Circle>> items;
  Routine routine;
  Tool3ModeType modeType = Tool3ModeType::TOOL3_MODE1;
  Ref<CommonAnimationNew> mapAnim;
  int randomIndex = 0;
  int cur = -1;
  bool isAdd = true;

  REFLECTED(Tool3)
};

/// The rings tool's settings on the detail screen: mode, rings and speed.
class Tool3Panle : public HotFixBaseInheritMono {
 public:
  void Init();
  void ChangeCurMode(int index);
  void RefreshView();
  void SetCylSliderValue(float value);
  void SeSpeedValue(float value);

 private:
  Ref<Text> BreatheExplain, cylDesText, cylTagDesText, speedDesText, speedTagDesText;
  Ref<Slider> cylSlider, speedSlider;
  std::vector<Ref<Tool3ChangeBtn>> btnChanges;
  int lastIndex = -1;

  REFLECTED(Tool3Panle)
};

}  // namespace Games
