#pragma once

#include "engine/base/random.h"
#include "net/protocol/protocol.h"
#include "tools/tool.h"

class Slider;
class Text;

namespace Games {

/// The words of one row of the fixation table, drawn group by group in random order, each group once a pass.
class FixationWords {
 public:
  /// `data` holds groups separated by ";", each of words separated by ",".
  explicit FixationWords(const std::string& data);

  bool IsEmpty() const { return noUse.empty() && Use.empty(); }
  /// The next word; a group may go on from one filling of the row into the next.
  std::string Next(Random& random);

 private:
  std::vector<std::string> noUse, Use, str;
  size_t curindex = 0;
};

/// The pace word for a slider's normalised value: fast at the left, slow at the right.
std::string PaceWord(float normalized);

/// One word of the row, with the centre of an odd-length word marked.
class Tool6Item : public HotFixBaseInheritMono {
 public:
  void Init(const std::string& str);
  void Select(bool isSelect);

 private:
  Ref<SceneObject> uneven, even, center;
  Ref<Text> unevenCenter, unevenText;
  std::vector<Ref<Text>> evenText;
  Color defaultColor, selectColor;

  REFLECTED(Tool6Item)
};

/// A row of words along which a highlight jumps at a steady pace, for the eyes to fix on each in turn.
class Tool6 : public Tool {
 public:
  static constexpr int kSlowestPace = 8;

  void Init() override;
  void StartGame() override;
  void OnDestroyImpl() override;

  Routine BeginTrain();
  void SetText();
  void AddBtnClick();
  void ReduceBtnClick();

 private:
  void ShowPace();

  Color defaultColor;
  std::vector<Ref<Tool6Item>> tool6Items;
  Ref<SceneObject> root;
  int curIndex = 0;
  int line = 5, speed = 1;
  Ref<Text> speedDes;
  Routine routine;
  Ref<SceneObject> addBtn, reduceBtn;
  std::optional<FixationWords> words;

  REFLECTED(Tool6)
};

/// The fixation tool's settings on the detail screen, kept on the server.
class Tool6Panl : public HotFixBaseInheritMono {
 public:
  void Init(const Json& rows);
  void Select(const protocol::Msg_S2C& obj);
  void Set();
  /// Moves the pace slider to a pace changed on the run screen.
  void Reflush();
  void SpeedChange(float value);
  void LineChange(float value);

 private:
  Ref<Slider> lineSlider, speedSlider;
  Ref<Text> lineDes, speedDes, speed, BreatheExplain;

  REFLECTED(Tool6Panl)
};

}  // namespace Games
