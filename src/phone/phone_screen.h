#pragma once

#include <deque>

#include "engine/base/signal.h"
#include "engine/input/keyboard_handler.h"
#include "engine/input/pointer_event.h"
#include "engine/io/network.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Graphic;
class Image;
class Text;

enum class SheetAnswer { Confirm, Cancel, Fail };

/// One of the things that a sheet offers to pick.
struct SheetChoice {
  SpritePtr picture;
  std::string label, detail;
  Action pick;
};

/// What a sheet says and offers. What is left empty is not shown.
struct SheetContents {
  std::string title;
  SpritePtr picture;
  /// Shown large, as a preview.
  TexturePtr preview;
  std::string heading, figure, detail;
  std::vector<SheetChoice> choices;
  /// With this label come the buttons that confirm and that fail; cancelling is always possible.
  std::string confirmLabel;
  /// Not called if a choice is picked.
  std::function<void(SheetAnswer)> answered;
};

/// A row of a sheet's list.
class PhoneSheetRow : public Component {
 public:
  void Show(const SheetChoice& choice, Action picked);

 private:
  void Pick() { onPicked(); }

  Ref<Image> picture;
  Ref<Text> label, detail;
  Action onPicked;

  REFLECTED(PhoneSheetRow)
};

/// A question of the phone's, which rises over the app. It answers once, and is then gone.
class PhoneSheet : public Component, public KeyboardHandler {
 public:
  void Show(SheetContents contents);
  void Confirm() { Answer(SheetAnswer::Confirm); }
  void Cancel() { Answer(SheetAnswer::Cancel); }
  void Fail() { Answer(SheetAnswer::Fail); }

 private:
  /// The back key cancels the sheet, and does not reach the app.
  bool OnKey(const KeyInput& input) override;
  void OnText(const TextInput&) override {}
  void Answer(SheetAnswer answer);
  void Finish(const Action& reaction);

  Ref<SceneObject> list, btnConfirm, btnFail;
  Ref<Text> titleText, headingText, figureText, detailText, confirmText;
  Ref<Image> picture, preview;
  Ref<PhoneSheetRow> row;
  std::function<void(SheetAnswer)> answered;

  REFLECTED(PhoneSheet)
};

/// What a banner brought. The phone keeps it until it is cleared, as a phone's notifications are kept.
struct PhoneMessage {
  std::string icon, source, text, time;
};

class PhoneMessageRow : public Component {
 public:
  void Show(const PhoneMessage& message);

 private:
  Ref<Image> icon;
  Ref<Text> source, time, text;

  REFLECTED(PhoneMessageRow)
};

/// The kept messages, newest first, over the app. The back key closes them.
class PhoneMessages : public Component, public KeyboardHandler {
 public:
  void Show(const std::deque<PhoneMessage>& messages, Action cleared);
  void Clear();
  /// Gives the keyboard back to what had it, such as the field that the code goes into.
  void Close();

 private:
  bool OnKey(const KeyInput& input) override;
  void OnText(const TextInput&) override {}

  Ref<SceneObject> list;
  Ref<PhoneMessageRow> row;
  Ref<Component> focusBefore;
  Action onCleared;

  REFLECTED(PhoneMessages)
};

/// The top edge of the screen: a tap or a pull down opens the kept messages.
class PhoneShadeHandle : public Component, public ClickHandler, public DragHandler {
 private:
  void OnPointerClick(const PointerEvent&) override;
  bool WantsDrag(const PointerEvent& event) const override { return !event.IsMostlyHorizontal(); }
  void OnEndDrag(const PointerEvent& event) override;

  REFLECTED(PhoneShadeHandle)
};

/// What the simulated phone draws over the app: its status strip, banners, sheets and the mark of a vibration.
class PhoneScreen : public Component {
 public:
  static constexpr float kUsualBannerSeconds = 5;

  static Ref<PhoneScreen> Instance();

  /// Replaces the banner that is showing. It takes the taps that land on it, as a phone's does.
  void ShowBanner(const std::string& icon, const std::string& source, const std::string& message,
                  float seconds = kUsualBannerSeconds);
  /// Slides the banner away before its time, as a flick does on a phone. Its message stays among the kept ones.
  void HideBanner();
  /// Opens the kept messages, or does nothing if there are none.
  void ShowMessages();
  const std::deque<PhoneMessage>& Messages() const { return messages; }
  /// Cancels the sheet that is open.
  void ShowSheet(SheetContents contents);
  void ShowVibration();

  void SetStripVisible(bool isVisible);
  void SetStripLight(bool isLight);
  void ShowNetwork(Reachability network);

 private:
  Routine SlideBanner(float seconds);
  Routine SlideBannerAway();
  void Keep(PhoneMessage message);
  void ShowHandle();

  Ref<SceneObject> strip, banner, vibration, handle;
  Ref<Graphic> stripMark;
  Ref<Image> networkIcon, bannerIcon;
  Ref<Text> bannerSource, bannerText, messageCount;
  Ref<PhoneSheet> sheet;
  std::deque<PhoneMessage> messages;
  Routine bannerMotion, vibrationEnd;

  REFLECTED(PhoneScreen)
};
