#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/assets/bundle.h"
#include "engine/base/math.h"
#include "engine/io/json.h"
#include "engine/render/sprite.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class ToolNode;

namespace Games {

/// One row of "toolconfig": what the lists, the detail screen and the run screen show of a tool.
struct ToolConfig {
  /// One background track, taken index by index from the three music lists.
  struct Track {
    std::string name, address, title;
  };

  explicit ToolConfig(const Json& row);

  /// Throws when the three music lists differ in length, so that the content check finds such a row.
  std::vector<Track> Tracks() const;

  int ToolID = 0;
  std::string ToolName, ToolDisplaySpriteFileName;
  Color ToolTopBgColor;
  std::string ToolDescription, ToolModeTxt;
  /// Comma-separated, in the same order: file names without ".mp3", download addresses, titles.
  std::string BackgroundMusicName, BackgroundMusic, BackgroundMusicLanguage;
};

/// One row of a tool's mode table "Tool{id}Config".
struct ToolModelConfig {
  explicit ToolModelConfig(const Json& row);
  virtual ~ToolModelConfig() = default;

  int Mode = 0;
  std::string BreatheName, BreatheTitle, BreatheExplain;
};

/// The root component of a tool's template: an unscored exercise that runs on the run screen until it closes.
class Tool : public HotFixBaseInheritMono {
 public:
  /// Opens the run screen and puts the chosen tool (`ToolManager::ToolId`) in it; a running tool goes first.
  static void StartTool();
  /// Loads the pictures that the tool lists share; the first look-up does it too. They stay loaded.
  static void StaticInit();

  /// Null when "toolconfig" has no such row, or a row of it is unreadable.
  static std::optional<ToolConfig> GetToolConfig(int toolId);
  /// Empty without a row.
  static std::string GetToolName(int toolID);
  /// White without a row.
  static Color GetGameBackgroundFillColorForGameDetailNode(int toolID);
  static SpritePtr GetToolIcon(int toolID);
  static SpritePtr GetToolBgIcon(int toolID);
  /// The ids of the tools that have a template.
  static std::vector<int> ToolIDs();

  /// The running tool, if any.
  static Ref<Tool> Current();
  /// The mode chosen on the detail screen; null until one is.
  static std::shared_ptr<const Games::ToolModelConfig> ToolModelConfig();
  static void SetToolModelConfig(std::shared_ptr<const Games::ToolModelConfig> config);

  /// Makes the run screen's start action this tool's `StartGame`. Overrides call the base first.
  virtual void Init();
  /// After the run screen's 3-2-1.
  virtual void StartGame() {}
  /// Puts back what the tool changed: volumes, sounds, flags. Runs first when the tool is destroyed.
  virtual void OnDestroyImpl() {}

  /// A table of the tool's own folder; null when it is missing or empty.
  Json GetJsonData(const std::string& key) const;
  /// False while the tool lives; its loops stop once it is true.
  bool IsOver() const { return isOver; }

 protected:
  /// The screen that the tool runs on.
  static Ref<ToolNode> RunScreen();

  int ToolID = 0;

 private:
  static const BundlePtr& DisplayBundle();
  void OnDestroy() override;

  bool isOver = false;

  REFLECTED(Tool)
};

/// Carries the chosen tool and its settings from the detail screen to the run screen, and plays the tools' music.
class ToolManager : public HotFixBaseInheritMono {
 public:
  static Ref<ToolManager> Instance();

  /// Start-up hook; nothing of its own yet.
  void Init() {}
  /// Sets what the run screen does when its 3-2-1 is over.
  void StartGame(Callback<> action);
  /// Plays a background track from the audio cache, or streams it while the cache fetches it. Stops the music when
  /// either is missing.
  static void PlayMusic(const std::string& url, const std::string& path);
  static void StopMusic();

  /// A setting that a detail panel handed on, or `fallback` when the tool was started without one.
  int Param(const std::string& key, int fallback) const;

  /// The plan tab's question before the day's first task: the breathing drill comes first if the user put it in the
  /// plan and has not done it today, and a user who never chose is asked.
  static bool BeforeFirstTask(Callback<> openTask);
  /// What opens once the breathing task is done.
  void FollowBreathingWith(Callback<> next) { afterBreathingTask = std::move(next); }
  /// The breathing task's run has closed: the day's tasks go on.
  void FinishBreathingTask();
  /// Asks the server whether the drill is in the plan, unless that is known.
  void AskBreathTool();
  /// The signed-in user is leaving: what is known of them goes.
  void Forget();

  Ref<ToolNode> toolNode;
  int ToolId = 0;
  int ToolModelId = 0;
  /// Entered for the plan's breathing task, not opened freely.
  bool isTask = false;
  /// Emptied each time the detail screen opens.
  std::map<std::string, int> param;

 private:
  friend class Tool;

  void OnCreate() override;
  void OnBreathTool(const protocol::Msg_S2C& msg);

  Ref<Tool> current;
  /// The server's breathing-task switch, once it has said.
  std::optional<protocol::BreathTool> breathTool;
  /// The question is on its way.
  bool isAsking = false;
  /// What follows the breathing task.
  Callback<> afterBreathingTask;
  std::shared_ptr<const Games::ToolModelConfig> toolModelConfig;
  BundlePtr toolDisplayAssetBundle, spriteAssetBundle;

  REFLECTED(ToolManager)
};

}  // namespace Games
