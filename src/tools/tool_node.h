#pragma once

#include "core/screens/node.h"

class RestClock;
class ScrollRectChildCenter;
class SecondaryWindow;
class Text;
class Tool2Clock;
namespace Games {
class Game321;
}

/// The screen that a training tool runs on: its title, a start button with a 3-2-1, a rest clock that ends the
/// exercise after a chosen time, and background music chosen per user and tool. While it is open the screen stays on,
/// and music plays even where the user muted it.
class ToolNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

  void InitMyClock();
  /// Builds the music picker and plays the chosen track.
  void CreateMusicItem();
  void ChangeItem(const Ref<SceneObject>& go, float scaleSpaceToCenter);
  /// Opens the music window on the current choice.
  void ChangeAudioState();
  void SaveMusic();
  void PlayGame();

  /// The 3-2-1, which some tools recolour.
  Ref<SceneObject> Countdown() const;

  /// The key of the stored music choice of this user for this tool.
  static std::string MusicKey(const std::string& userId, int toolId);

  Ref<SceneObject> ToolContainer;
  Ref<Text> titleText;
  Ref<Tool2Clock> myClock;
  bool isStartGame = false;
  Ref<RestClock> ClockTip;
  Ref<SceneObject> btnAudio, Mute;
  Ref<Text> TimeText;
  /// The clock and music controls, which some tools hide or recolour.
  Ref<SceneObject> Clock, Time, Audio;
  Ref<SceneObject> btnStartGame;
  Ref<Text> textStartGame;
  Ref<Games::Game321> game321;
  /// What runs when the exercise starts: the tool's `StartGame`, unless the tool says otherwise.
  Callback<> startAction;

 private:
  Routine CountDown();
  /// Sets the countdown from the rest clock, and runs it when the exercise does.
  void UpdateClock();
  void PlayTrack(int index);

  bool isMute = false;
  Ref<SceneObject> saveMusicBtn;
  Ref<SecondaryWindow> changeMusicTip;
  Ref<ScrollRectChildCenter> scrollRect;
  /// The picker's template title; it is also the entry for no music.
  Ref<Text> titlePre;
  std::vector<Ref<Text>> musicText;
  Color Select, Normal;
  /// Equal to the number of tracks for no music.
  int curMusic = 0;
  std::vector<std::string> musicNames, urls, titles;

  REFLECTED(ToolNode)
};
