#pragma once

#include "engine/assets/bundle.h"
#include "engine/input/input_event.h"
#include "util/hot_fix.h"

enum class ExampleTypeEnum { Example, Official };

/// What the root needs of the features. Each fills in its own in `Install()`.
struct RootHooks {
  /// Opens a screen for testers: on the test channel or once the about page's debug switch is on, and never while the
  /// user is typing.
  struct Shortcut {
    Key key;
    Action open;
  };

  static RootHooks& Current() { return Service<RootHooks>(); }

  Action openFirstPage;
  /// True while a screen is open whose sound goes on in the background.
  std::function<bool()> isAudioLessonOpen;
  /// The user is about to be forgotten; `UserInfoModel` still holds them.
  Signal<> clearingLoginState;
  std::vector<Shortcut> shortcuts;
  /// The start page is setting the app up: whatever lasts the whole run begins here.
  Signal<> starting;
};

/// The root of the running app: start-up, the common bundles, the back key, and losing and regaining focus.
class EternalGameObject : public HotFixBaseInheritMono {
 public:
  /// Builds the start scene. The first page opens in the next frame.
  static void Launch();
  static Ref<EternalGameObject> Instance();

  static float CanvasWidth();
  static float CanvasHeight();
  static constexpr int kPixelWidth = 1080, kPixelHeight = 1920;
  static float CanvasWidthScale() { return CanvasWidth() / kPixelWidth; }
  static float CanvasHeightScale() { return CanvasHeight() / kPixelHeight; }
  static constexpr float kScreenToCanvasScale = 1;
  /// 1 when the canvas matches the screen's height, 0 when its width.
  static float CanvasMatchMethod();

  /// Loads the newest copy of every common bundle.
  void LoadNecessaryBundle();
  /// Deletes downloaded installers, but not unfinished ones.
  void RemoveApk();
  /// Runs `action`, or says that there is no network.
  void CheckNet(const Action& action);
  bool ApplicationQuitting() const;
  /// A change could not be kept, on this device or by the server, for want of room: the user learns so, once for a
  /// while, in `sentence` or else in the words of a setting that could not be written.
  void TellOfStorageTrouble(const char* sentence = nullptr);
  /// A result that must not be lost could not be kept for want of room: the user learns so, as above, and is asked
  /// whether to try again, or to give it up.
  void AskAfterStorageTrouble(Callback<> tryAgain, Callback<> giveUp, const std::string& giveUpLabel);
  /// Shows that tip again, unless the user has closed it: a page that opens closes every tip.
  void ShowStorageTrouble();

  BundlePtr commonBasicspriteAb, commonButtonAb, commonIconAb, commonBackgroundAb, commonHeadAb;
  BundlePtr trainMedalBundle, adolesceMedalBundle, readerMedalBundle, activityMedalBundle;

  Ref<SceneObject> rootCanvas;
  bool isStartNewGuide = true;
  bool isLocalVersion = false;
  ExampleTypeEnum exampleTypeEnum = ExampleTypeEnum::Example;
  /// The safe area ends below the top of the screen.
  bool isDiff = false;
  bool firstRun = false;
  bool runInBackground = false;
  bool IsPlayingMusic = false;
  /// In seconds; the start and login screens warn of a slow network from 1 up.
  float currentDelayTime = 0;

 private:
  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void RunShortcuts();
  void OnApplicationFocus(bool isFocus);
  void SocketSwitchTimer(bool isFocus);
  static bool CanWriteData();

  /// Fonts, materials and the movie texture: held so that they stay loaded.
  std::vector<BundlePtr> otherCommonBundles;
  std::optional<double> focusLostAt;
  std::optional<double> storageToldAt;
  /// What the user has still to read of the storage.
  std::string storageTrouble;
  Routine timer;

  REFLECTED(EternalGameObject)
};
