/*
 * Types into the feedback box through the driver and compares the text kept, the counter and the
 * notice for text that is too long.
 */
#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace {

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

/// The report's box holds what its counter counts to: 500 characters of Chinese, a letter counting half of one.
TEST(FeedbackTest, TheBoxHoldsNoMoreThanItsCounterCounts) {
  Driver driver;
  driver.Run("signin\ntap \"我的\"\ntap \"意见反馈\"\nsee \"说说你的想法\"");
  struct Case {
    std::string typed, kept, counter;
    bool isTooLong;
  };
  // A letter counts half and the counter rounds up: "abc" is 1.5 and shows 2. One letter and 500
  // Chinese characters make 500.5, so the last character is dropped, and the 499.5 left shows 500.
  const Case cases[] = {
      {"阅读页卡顿", "阅读页卡顿", "5/500", false},
      {"abc", "abc", "2/500", false},
      {Repeated("读", 500), Repeated("读", 500), "500/500", false},
      {Repeated("读", 501), Repeated("读", 500), "500/500", true},
      {Repeated("a", 1200), Repeated("a", 1000), "500/500", true},
      {"a" + Repeated("读", 500), "a" + Repeated("读", 499), "500/500", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter + (c.isTooLong ? ", too long" : ""));
    const auto box = driver.See("options")->GetComponent<InputField>();
    box->SetText("");
    driver.Run("tap options\nwait 1");
    driver.Type(c.typed);
    EXPECT_EQ(box->GetText(), c.kept);
    EXPECT_EQ(driver.See("reduceNum")->GetComponent<Text>()->GetText(), c.counter);
    // The notice must be gone before the next case, or that case could see this one's.
    driver.Run(c.isTooLong ? "see \"最多写500个字\"\ngone \"最多写500个字\"" : "gone \"最多写500个字\" 0.1");
  }
}

}  // namespace
