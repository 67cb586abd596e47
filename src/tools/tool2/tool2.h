#pragma once

#include <map>

#include "engine/base/random.h"
#include "tools/tool.h"

class CommonAnimationNew;
class Slider;
class Text;

namespace Games {

enum class Tool2ModeType { MODE1 = 1, MODE2 };

/// One mode at one speed row: what the panel shows and how fast the light jumps.
struct Tool2DataConfig {
  Tool2ModeType Mode = Tool2ModeType::MODE1;
  std::string BreatheName, BreatheExplain;
  int Col = 1, Speed = 1;
  std::string SpeedDes;
  /// Seconds a jump, as shown; seconds between two jumps.
  float Words = 0, Interval = 0;
};

/// The word for a speed step of the grid and rings tools.
std::string SpeedWord(int speed);

/// The grid tool's choice of mode, columns and speed, for as long as the app runs. Every opening of the panel resets
/// it.
class Tool2Manager {
 public:
  static constexpr int kRows = 11, kMostColumns = 4, kSpeeds = 5;

  static Tool2Manager& Instante();

  void Init();
  void SetCurSpeed(int value);
  int GetCurSpeed() const { return curSpeed; }
  void SetCurCol(int value);
  int GetCurCol() const { return col; }
  int GetCurRow() const { return row; }
  void SetCurMode(Tool2ModeType modeType) { curModeType = modeType; }
  Tool2ModeType GetCurMode() const { return curModeType; }
  /// The record of the current choice; a combination missing from the tables is logged, and the nearest one used.
  Tool2DataConfig GetCurData() const;

  /// Run after every speed change; the panel that set it may be gone.
  Callback<> setSpeedAction;

 private:
  std::map<Tool2ModeType, std::map<std::pair<int, int>, Tool2DataConfig>> datas;
  Tool2ModeType curModeType = Tool2ModeType::MODE1;
  int row = kRows, col = 1, curSpeed = 1;
};

/// The next lit block of `count`: in reading order, or at random.
int NextGridBlock(Tool2ModeType mode, int cur, int count, Random& random);

/// One block of the grid, lit or not.
class Tool2Block : public Component {
 public:
  void Init();
  void Change();

 private:
  Ref<SceneObject> normal, select;

  REFLECTED(Tool2Block)
};

/// A mode button of the grid panel.
class Tool2ChangeBtn : public Component {
 public:
  void Init();
  void Change();

  Tool2ModeType modeType = Tool2ModeType::MODE1;

 private:
  Ref<SceneObject> normal, select;

  REFLECTED(Tool2ChangeBtn)
};

/// A grid of blocks in which one at a time is lit, the light jumping on for the eyes to follow.
class Tool2 : public Tool {
 public:
  void Init() override;
  void StartGame() override;

  void Create();
  void RefreshView();
  Routine PlayAnim();
  int GetNext(int cur);
  void AddSpeed();
  void SubtractSpeed();

 private:
  float wait = 0.2f;
  int row = Tool2Manager::kRows, col = 1;
  Ref<SceneObject> parent, content;
  std::vector<Ref<SceneObject>> contents;
  Ref<Tool2Block> item;
  std::vector<Ref<Tool2Block>> items;
  Ref<Text> wordsDesText;
  Ref<SceneObject> btnAddSpeed, btnSubtractSpeed;
  Routine routine;
  Tool2ModeType modeType = Tool2ModeType::MODE1;
  Ref<CommonAnimationNew> mapAnim;

  REFLECTED(Tool2)
};

/// The grid tool's settings on the detail screen: mode, columns and speed.
class Tool2Panle : public HotFixBaseInheritMono {
 public:
  void InIt();
  /// Selects the mode button at `index`.
  void ChangeCurMode(int index);
  void RefreshView();
  void SetCulValue(float value);
  void SeSpeedValue(float value);

 private:
  Ref<Text> BreatheExplain, colDesText, colTagDesText, speedDesText, speedTagDesText;
  Ref<Slider> colSlider, speedSlider;
  std::vector<Ref<Tool2ChangeBtn>> btnChanges;
  int lastIndex = -1;

  REFLECTED(Tool2Panle)
};

}  // namespace Games
