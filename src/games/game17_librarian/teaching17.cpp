#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"

namespace Games {
namespace {

constexpr float kSettleSeconds = 0.5f, kReadSeconds = 2, kSlideSeconds = 1, kPressSeconds = 0.5f;
constexpr float kHoldSeconds = 0.35f, kLiftSeconds = 0.18f, kLingerSeconds = 1;

}  // namespace

/// The lesson of the librarian.
class Teaching17 : public Teaching {
 public:
  /// Of a place on the shelf whose book was taken.
  Color emptiedColor;

  REFLECTED(Teaching17)
};

/// A book on the shelf, or a place in the slot row.
class Teaching17Book : public HotFixBaseInheritMono {
 public:
  Ref<SceneObject> border, borrowedMark;
  Ref<Image> icon;
  Ref<Text> text;

  REFLECTED(Teaching17Book)
};

/// The topic is framed, the hand picks the two books that fit it, and presses the hand-in button.
class Teaching17Step1 : public Step {
  Routine Script() override {
    HOTFIX_ROUTINE();
    co_await WaitSeconds(kSettleSeconds);
    ShowCaption("61006170010");
    questionBorder->SetActive(true);
    co_await WaitSeconds(kReadSeconds);
    HideCaption();
    questionBorder->SetActive(false);
    co_await WaitSeconds(kSettleSeconds);

    ShowCaption("61006170020");
    co_await Pick(kFirstFitting, kFirstPlace);
    co_await Pick(kSecondFitting, kSecondPlace);
    HideCaption();
    co_await hand->MoveTo(submitButton->Host(), kSlideSeconds);
    co_await hand->Press(submitButton, pressedColor);
    co_await WaitSeconds(kLingerSeconds);
    hand->SetActive(false);
  }

  Routine Pick(int shelfBook, int place) {
    const Ref<Teaching17Book> from = books.at(shelfBook), to = books.at(place);
    co_await hand->MoveTo(from->Host(), kSlideSeconds);
    const Callback<> press{this, [from] { from->border->SetActive(true); }};
    const Callback<> release{this, [this, from, to] { Take(from, to); }};
    co_await hand->Click(kPressSeconds, press, kHoldSeconds, release, kLiftSeconds);
  }

  /// The book moves to its place in the row, and leaves a greyed gap on the shelf.
  void Take(const Ref<Teaching17Book>& from, const Ref<Teaching17Book>& to) const {
    to->icon->SetColor(from->icon->GetColor());
    to->text->SetText(from->text->GetText());
    to->text->SetColor(from->text->GetColor());
    to->borrowedMark->SetActive(true);
    from->border->SetActive(false);
    from->icon->SetColor(teaching.As<Teaching17>()->emptiedColor);
    const Color ink = from->text->GetColor();
    const float grey = 0.299f * ink.r + 0.587f * ink.g + 0.114f * ink.b;
    from->text->SetColor({grey, grey, grey, grey});
  }

  static constexpr int kFirstFitting = 2, kSecondFitting = 3, kFirstPlace = 4, kSecondPlace = 5;

  Ref<Hand> hand;
  Ref<SceneObject> questionBorder;
  /// The four on the shelf, then the two places of the slot row.
  std::vector<Ref<Teaching17Book>> books;
  Ref<Image> submitButton;
  Color pressedColor;

  REFLECTED(Teaching17Step1)
};

}  // namespace Games

REFLECT(Games::Teaching17, Games::Teaching, emptiedColor)
REFLECT(Games::Teaching17Book, HotFixBaseInheritMono, border, borrowedMark, icon, text)
REFLECT(Games::Teaching17Step1, Games::Step, hand, questionBorder, books, submitButton, pressedColor)
