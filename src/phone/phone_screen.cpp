/*
 * Draws the phone's own layer over the app: banners, kept messages, question sheets, the status
 * strip and the mark of a vibration. One shared screen, made from a template on first use, owns
 * the messages and refers to the open sheet. Each banner also adds a message, and the handle that
 * opens the list follows the number of messages. Sheets and the message list take the keyboard
 * when shown and destroy themselves when done. The banner's movement is held in one routine, which
 * is stopped before another takes its place.
 */
#include "phone/phone_screen.h"

#include "engine/assets/assets.h"
#include "engine/base/date_time.h"
#include "engine/input/input.h"
#include "engine/templates/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

REFLECT(PhoneSheetRow, Component, picture, label, detail, Pick)
REFLECT(PhoneSheet, Component, list, btnConfirm, btnFail, titleText, headingText, figureText, detailText, confirmText,
        picture, preview, row, Confirm, Cancel, Fail)
REFLECT(PhoneMessageRow, Component, icon, source, time, text)
REFLECT(PhoneMessages, Component, list, row, Clear, Close)
REFLECT(PhoneShadeHandle, Component)
REFLECT(PhoneScreen, Component, strip, banner, vibration, handle, stripMark, networkIcon, bannerIcon, bannerSource,
        bannerText, messageCount, HideBanner)

namespace {

constexpr float kSlideSeconds = 0.25f;
/// Half a row says that the list goes on.
constexpr float kMostRowsInView = 6.5f;
/// Kept messages are taller than a sheet's rows.
constexpr size_t kMostMessagesInView = 4;
/// As many as a phone's shade shows before it drops the oldest.
constexpr size_t kMostKeptMessages = 50;

void ShowOrHide(const Ref<Text>& label, const std::string& text) {
  label->SetText(text);
  label->SetActive(!text.empty());
}

}  // namespace

void PhoneSheetRow::Show(const SheetChoice& choice, Action picked) {
  picture->SetSprite(choice.picture);
  label->SetText(choice.label);
  ShowOrHide(detail, choice.detail);
  onPicked = std::move(picked);
}

void PhoneSheet::Show(SheetContents contents) {
  titleText->SetText(contents.title);
  picture->SetSprite(contents.picture);
  // The parent is switched, not just the image, so that whatever surrounds the picture goes with
  // it.
  picture->Host()->Parent()->SetActive(contents.picture != nullptr);
  preview->SetTexture(contents.preview);
  preview->SetActive(contents.preview != nullptr);
  ShowOrHide(headingText, contents.heading);
  ShowOrHide(figureText, contents.figure);
  ShowOrHide(detailText, contents.detail);
  list->SetActive(!contents.choices.empty());
  // Three choices make the list 3 rows tall, twenty make it 6.5; the rest is reached by scrolling.
  const float shownRows = std::min(static_cast<float>(contents.choices.size()), kMostRowsInView);
  list->SetFixedSize({-1, shownRows * row->Host()->FixedSize().y});
  for (const SheetChoice& choice : contents.choices) {
    // The action is copied, because `contents` is gone by the time a row is picked.
    Instantiate(row)->Show(choice, [this, pick = choice.pick] { Finish(pick); });
  }
  confirmText->SetText(contents.confirmLabel);
  btnConfirm->SetActive(!contents.confirmLabel.empty());
  btnFail->SetActive(!contents.confirmLabel.empty());
  answered = std::move(contents.answered);
  Service<Input>().SetKeyboardFocus(this);
}

bool PhoneSheet::OnKey(const KeyInput& input) {
  if (input.key == Key::Back) Cancel();
  // Every key is reported as handled, not just Back, so none is passed on while the sheet has the
  // keyboard.
  return true;
}

void PhoneSheet::Answer(SheetAnswer answer) {
  Finish([&] {
    // The pickers leave `answered` unset, and calling an empty function would throw.
    if (answered) answered(answer);
  });
}

// The sheet goes first, so that a reaction that opens another sheet does not find this one still
// open: ShowSheet would cancel it, and it would answer a second time.
void PhoneSheet::Finish(const Action& reaction) {
  Host()->Destroy();
  reaction();
}

void PhoneMessageRow::Show(const PhoneMessage& message) {
  icon->SetSprite(Service<Assets>().LoadSprite(message.icon));
  source->SetText(message.source);
  time->SetText(message.time);
  text->SetText(message.text);
}

void PhoneMessages::Show(const std::deque<PhoneMessage>& messages, Action cleared) {
  std::vector<Ref<PhoneMessageRow>> rows;
  for (const PhoneMessage& message : messages) {
    rows.push_back(Instantiate(row));
    rows.back()->Show(message);
  }
  // The list is as tall as its first rows, and half of the next one says that it goes on.
  Layout::Rebuild();
  // The heights are added up row by row, as messages may differ in length, and can be read only
  // after the rebuild. Six rows of 100 give 4 × 100 + 50 = 450, three give 300.
  float height = 0;
  for (size_t i = 0; i < rows.size() && i < kMostMessagesInView; ++i) height += rows[i]->Host()->Size().y;
  if (rows.size() > kMostMessagesInView) height += rows[kMostMessagesInView]->Host()->Size().y / 2;
  list->SetFixedSize({-1, height});
  onCleared = std::move(cleared);
  // Has to be read before the next line takes the keyboard, or Close would have nothing to give
  // back.
  focusBefore = Service<Input>().KeyboardFocus();
  Service<Input>().SetKeyboardFocus(this);
}

void PhoneMessages::Close() {
  Input& input = Service<Input>();
  // The keyboard is given back only if the list still has it. If something else has taken it
  // since, such as a sheet, it stays there.
  if (input.KeyboardFocus() == Ref<Component>(this)) input.SetKeyboardFocus(focusBefore);
  Host()->Destroy();
}

// The callback empties the screen's own messages; the rows shown here go with the list when it
// closes.
void PhoneMessages::Clear() {
  onCleared();
  Close();
}

bool PhoneMessages::OnKey(const KeyInput& input) {
  if (input.key == Key::Back) Close();
  return true;
}

void PhoneShadeHandle::OnPointerClick(const PointerEvent&) { PhoneScreen::Instance()->ShowMessages(); }

void PhoneShadeHandle::OnEndDrag(const PointerEvent& event) {
  // y is up: a pull goes down.
  if (event.position.y < event.pressPosition.y) PhoneScreen::Instance()->ShowMessages();
}

// The reference lives in a service, so all callers share one screen. The template is instantiated
// whenever that reference is empty.
Ref<PhoneScreen> PhoneScreen::Instance() {
  Ref<PhoneScreen>& instance = Service<Ref<PhoneScreen>>();
  if (!instance) instance = Templates::Instantiate("Phone/PhoneScreen")->GetComponent<PhoneScreen>();
  return instance;
}

void PhoneScreen::ShowBanner(const std::string& icon, const std::string& source, const std::string& message,
                             float seconds) {
  bannerIcon->SetSprite(Service<Assets>().LoadSprite(icon));
  bannerSource->SetText(source);
  bannerText->SetText(message);
  // The message is kept when the banner appears, not when it leaves, so one that is replaced early
  // is still in the list.
  Keep({icon, source, message, DateTime::Now().ToString("HH:mm")});
  // Without this the earlier banner's wait would go on and slide the new one away too soon.
  bannerMotion.Stop();
  bannerMotion = StartRoutine(SlideBanner(seconds));
}

Routine PhoneScreen::SlideBanner(float seconds) {
  constexpr float kShownY = -40;
  banner->SetActive(true);
  Layout::Rebuild();
  // Read after the rebuild, since the new text may have changed the height. A banner 120 tall
  // starts at 120, above its place, and moves down to -40.
  const float hiddenY = banner->Size().y;
  // A slide still under way would go on moving the banner away from the position set next.
  Tween::Of(banner).Kill();
  banner->SetAnchoredPosition({0, hiddenY});
  Tween::MoveAnchoredY(banner, kShownY, kSlideSeconds).RealTime();
  co_await WaitRealSeconds(seconds);
  co_await SlideBannerAway();
}

void PhoneScreen::HideBanner() {
  if (!banner->IsActive()) return;
  bannerMotion.Stop();
  bannerMotion = StartRoutine(SlideBannerAway());
}

Routine PhoneScreen::SlideBannerAway() {
  Tween::Of(banner).Kill();
  // Awaited, so that the banner is switched off only after it has slid out.
  co_await Tween::MoveAnchoredY(banner, banner->Size().y, kSlideSeconds).RealTime();
  banner->SetActive(false);
}

void PhoneScreen::Keep(PhoneMessage message) {
  // New messages go in front, so the one dropped from the back is the oldest. One is added per
  // call, so dropping one is enough to stay at 50.
  messages.push_front(std::move(message));
  if (messages.size() > kMostKeptMessages) messages.pop_back();
  ShowHandle();
}

// Has to follow each change to the messages or to the strip: the handle shows only while the strip
// is visible and there is at least one message.
void PhoneScreen::ShowHandle() {
  messageCount->SetText(std::to_string(messages.size()));
  handle->SetActive(strip->IsActive() && !messages.empty());
}

void PhoneScreen::SetStripVisible(bool isVisible) {
  strip->SetActive(isVisible);
  ShowHandle();
}

void PhoneScreen::ShowMessages() {
  if (messages.empty()) return;
  HideBanner();
  const auto shade = Templates::Instantiate("Phone/PhoneMessages", Host())->GetComponent<PhoneMessages>();
  shade->Host()->SetAsFirstSibling();
  // Runs when the user clears the list. With no message left, ShowHandle hides the handle too.
  shade->Show(messages, [this] {
    messages.clear();
    ShowHandle();
  });
}

void PhoneScreen::ShowSheet(SheetContents contents) {
  // The open sheet is cancelled and not merely destroyed, so that whoever asked gets an answer and
  // is not left waiting.
  if (sheet) sheet->Cancel();
  sheet = Templates::Instantiate("Phone/PhoneSheet", Host())->GetComponent<PhoneSheet>();
  sheet->Host()->SetAsFirstSibling();
  sheet->Show(std::move(contents));
}

void PhoneScreen::ShowVibration() {
  constexpr double kSeconds = 0.4;
  vibration->SetActive(true);
  // Restarts the time for a second vibration: one that comes 0.3 seconds after the first keeps the
  // mark until 0.7 and not 0.4.
  vibrationEnd.Stop();
  vibrationEnd = DelayReal(this, kSeconds, [this] { vibration->SetActive(false); });
}

void PhoneScreen::SetStripLight(bool isLight) {
  const Color ink = isLight ? Color::White() : Color::Black();
  for (const Ref<Graphic>& graphic : {stripMark, Ref<Graphic>(networkIcon)}) {
    // Only the ink changes; each graphic keeps its own alpha, so a faint one stays faint.
    graphic->SetColor(ink.WithAlpha(graphic->GetColor().a));
  }
}

void PhoneScreen::ShowNetwork(Reachability network) {
  const bool isOffline = network == Reachability::NotReachable;
  // The sprite only tells offline from the rest. On a local network the icon is hidden, whichever
  // sprite it has.
  networkIcon->SetSprite(
      Service<Assets>().LoadSprite(isOffline ? "icon:wifi-slash-bold" : "icon:cell-signal-full-bold"));
  networkIcon->SetActive(network != Reachability::LocalNetwork);
}
