/*
 * Types into a comment box through the driver and checks its height, its length limit and the
 * order of its sending events. Each test starts with an open, empty box, and Open can replace it
 * with one that holds a draft.
 */
#include "widgets/text/diy_input_box.h"

#include <gtest/gtest.h>

#include "core/tips/tip_manager.h"
#include "devtools/drive/driver.h"
#include "engine/io/prefs.h"
#include "engine/templates/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace {

// The field's height with one line, and what each further line adds: three lines make 100 + 2 × 56
// = 212.
constexpr float kOneLine = 100, kLineHeight = 56;

class CommentBoxTest : public testing::Test {
 protected:
  CommentBoxTest() { Open(); }

  void Open(const std::string& draft = "") {
    if (box) box->Host()->Destroy();
    box = Templates::InstantiateText("<CommentBox with='Canvas' sorting-order='20000'/>")->GetComponent<DIYInputBox>();
    // Set before the box opens, so opening has to measure a draft that nobody typed.
    box->inputField->SetText(draft);
    box->OpenBox(CommentType::Comment);
    driver.Step();
  }
  float Height() const { return box->inputField->Host()->Size().y; }

  Driver driver;
  Ref<DIYInputBox> box;
};

TEST_F(CommentBoxTest, GrowsToFourLinesAndKeepsADraftAtItsSize) {
  driver.Type("一\n二\n三");
  EXPECT_FLOAT_EQ(Height(), kOneLine + 2 * kLineHeight);
  // A tap outside the box closes it, and its size is saved.
  driver.TapAt({540, 1500});
  EXPECT_FALSE(box->IsActive());
  EXPECT_EQ(Prefs::GetString(DIYInputBox::kBottomSizeKey), "(0.0, 280.0)");

  Open("一\n二\n三");
  EXPECT_FLOAT_EQ(Height(), kOneLine + 2 * kLineHeight);
  driver.Type("\n四\n五\n六\n七");
  // Seven lines, but the height stops at four: 268.
  EXPECT_FLOAT_EQ(Height(), kOneLine + 3 * kLineHeight);
  box->ClearContent();
  EXPECT_FLOAT_EQ(Height(), kOneLine);
}

TEST_F(CommentBoxTest, StopsAtItsLimit) {
  const std::string full(400, 'a');
  driver.Type(full);
  EXPECT_EQ(box->inputField->GetText(), full);
  box->inputField->SetText(std::string(199, 'a') + "😀" + std::string(1'000'000, 'a'));
  // The emoji takes UTF-16 units 200 and 201. The shortened text ends before it, with no half of
  // the pair left over.
  EXPECT_EQ(box->inputField->GetText(), std::string(199, 'a'));
  EXPECT_TRUE(TipManager::Instance()->GetCurrentShowTip());
}

TEST_F(CommentBoxTest, SendsOnlyATextAndThenEmptiesAndCloses) {
  std::string events;
  // Listeners to the first event can still read the text; by the second the field is empty.
  box->onSend.Add(box, [&] { events += "send " + box->inputField->GetText(); });
  box->onSent.Add(box, [&] { events += ", left " + box->inputField->GetText(); });
  const Ref<SceneObject> send = box->Host()->FindDescendant("send");
  EXPECT_FALSE(send->GetComponent<Button>()->IsInteractable());
  driver.Type("好书");
  driver.Tap(send);
  EXPECT_EQ(events, "send 好书, left ");
  EXPECT_FALSE(box->IsActive());
}

}  // namespace
