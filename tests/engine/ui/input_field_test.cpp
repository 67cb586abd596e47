/*
 * Feeds posted input events to a text field and checks the values it reports, the text it shows
 * and the window's own state. Open must run first in a test, because the field is null until then:
 * it builds the field from markup, logs its change and end-edit events in one list in the order
 * they fire, and taps it to start editing. Later events go through Send, which runs frames so that
 * their effects are in place before the checks.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/templates/templates.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;

class InputFieldTest : public EngineTest {
 protected:
  // The handlers write into the events list, which is destroyed before the base class's members,
  // so the engine goes first, while the list still exists.
  void TearDown() override { engine.reset(); }

  void Open(const std::string& attributes = "") {
    // A test may open several fields in a loop; the old one goes first so that it cannot take the
    // new one's tap. The events list is not cleared.
    if (field) field->Host()->Destroy();
    field = Templates::InstantiateText("<Input width='472' " + attributes + "/>")->GetComponent<InputField>();
    field->onValueChanged.Add(field, [this](const std::string& text) { events.push_back(text); });
    field->onEndEdit.Add(field, [this](const std::string& text) { events.push_back("end " + text); });
    RunFrames();
    Tap(field->Host()->Position());
  }
  void Send(std::initializer_list<InputEvent> inputs) {
    // The whole batch is posted before a frame runs, so its events are handled back to back.
    for (const InputEvent& input : inputs) Service<Input>().Post(input);
    RunFrames(2);
  }
  // Down and up go in separate batches, so frames pass between them.
  void Tap(Vec2 point) {
    Send({PointerInput{PointerInput::Phase::Down, point}});
    Send({PointerInput{PointerInput::Phase::Up, point}});
  }
  // An index equal to the number of characters gives the place after the last one. The point is
  // lowered by 20 units to fall within the line.
  Vec2 PlaceOf(int index) const {
    const Ref<Text> label = field->TextComponent();
    return label->Host()->ToWorld(label->GetLayout().characters.at(index).cursor - Vec2(0, 20));
  }

  Ref<InputField> field;
  std::vector<std::string> events;
};

TEST_F(InputFieldTest, EditsWholeCharactersAndEndsOnATapOutside) {
  Open();
  // Left puts the caret before 三, and Backspace removes the whole emoji, leaving 一三. Home with its
  // flag set selects 一, which is cut, then pasted after 三 to give 三一. The tap then puts the caret
  // between the two.
  Send({TextInput{"一😀三"}, KeyInput{Key::Left}, KeyInput{Key::Backspace}, KeyInput{Key::Home, true},
        KeyInput{Key::Cut}, KeyInput{Key::End}, KeyInput{Key::Paste}});
  Tap(PlaceOf(1));
  Send({TextInput{"二"}});
  Tap({5, 5});
  EXPECT_THAT(events, ElementsAre("一😀三", "一三", "三", "三一", "三二一", "end 三二一"));
  EXPECT_FALSE(Service<Window>().IsTakingText());
}

TEST_F(InputFieldTest, ACompositionShowsButIsNotYetText) {
  Open("character-limit='2'");
  // Five letters show although the limit is two, and Enter ends nothing while they are being
  // composed. The limit applies once text is committed, which cuts 你好吗 to 你好.
  Send({CompositionInput{"nihao", 5}, KeyInput{Key::Enter}});
  EXPECT_EQ(field->TextComponent()->GetText(), "nihao");
  EXPECT_FALSE(field->Placeholder()->IsActive());
  Send({TextInput{"你好吗"}});
  EXPECT_THAT(events, ElementsAre("你好"));
  EXPECT_EQ(field->TextComponent()->GetText(), "你好");
}

TEST_F(InputFieldTest, TakesOnlyWhatItsRulesAllow) {
  // Digits drop the space and dash before the limit cuts 1380099 to five. A decimal keeps a
  // leading minus and its first point. The emoji counts for more than one toward the limit, so it
  // is dropped whole, not split. With no limit set, 16,000 characters still remain the most.
  const std::tuple<std::string, std::string, std::string> kCases[] = {
      {"content-type='digits' character-limit='5'", "138 00-99", "13800"},
      {"content-type='decimal'", "-1.2.3-", "-1.23"},
      {"character-limit='2'", "一😀", "一"},
      {"read-only='true'", "一", ""},
      {"", "一\n二", "一二"},
      {"style='area'", "一\n二", "一\n二"},
      {"", std::string(1'000'000, 'a'), std::string(16'000, 'a')},
  };
  for (const auto& [attributes, typed, kept] : kCases) {
    Open(attributes);
    Send({TextInput{typed}});
    EXPECT_EQ(field->GetText(), kept) << attributes;
  }
}

TEST_F(InputFieldTest, APasswordIsNeitherShownNorCopied) {
  Open("content-type='password'");
  Send({TextInput{"abc"}, KeyInput{Key::SelectAll}, KeyInput{Key::Copy}, KeyInput{Key::Cut}});
  // All three bullets remain after Cut, so it neither copies nor removes a password.
  EXPECT_EQ(field->TextComponent()->GetText(), "•••");
  EXPECT_EQ(Service<Window>().ClipboardText(), "");
}

TEST_F(InputFieldTest, ScrollsToKeepTheCaretInSight) {
  for (const char* attributes : {"", "style='area'"}) {
    Open(attributes);
    Send({TextInput{std::string(300, '8')}});
    EXPECT_TRUE(field->Host()->ContainsWorldPoint(PlaceOf(300)));
    EXPECT_FALSE(field->Host()->ContainsWorldPoint(PlaceOf(0)));
    // Back ends the scrolled view: the start of the text is in sight again.
    Send({KeyInput{Key::Back}});
    EXPECT_TRUE(field->Host()->ContainsWorldPoint(PlaceOf(0)));
  }
}

TEST_F(InputFieldTest, SurvivesBeingDestroyedByItsOwnHandler) {
  Open();
  field->onSubmit.Add(field, [this](const std::string&) { field->Host()->Destroy(); });
  // The text follows Enter in the same batch, so it arrives after the handler has destroyed the
  // field.
  Send({KeyInput{Key::Enter}, TextInput{"一"}});
  EXPECT_FALSE(Service<Input>().HasKeyboardFocus());
  EXPECT_FALSE(Service<Window>().IsTakingText());
}

}  // namespace
