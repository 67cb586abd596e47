/*
 * Checks that TransArg gives back a value of each kind it can hold, and that reading a kind it
 * does not hold logs one error and gives that kind's zero. The error lines are caught through the
 * engine's log sink, which is shared by the whole process.
 */
#include "core/message_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/log.h"

namespace {

/// The engine's error lines while it lives.
class ErrorLines {
 public:
  // The sink keeps a pointer to this object, so the destructor must take it off before the lines
  // are gone.
  ErrorLines() {
    EngineLog::SetSink([this](EngineLog::Level level, std::string_view line) {
      if (level == EngineLog::Level::Error) lines.emplace_back(line);
    });
  }
  ~ErrorLines() { EngineLog::SetSink({}); }

  std::vector<std::string> lines;
};

TEST(TransArgTest, EachKindReadsBackAndAnyOtherKindLogsItsComplaintAndGivesZero) {
  struct Case {
    const char* kind;
    std::function<bool(const TransArg&)> readsZero;
    const char* complaint;
  };
  const std::vector<Case> cases = {
      {"int", [](const TransArg& arg) { return arg.IntVal() == 0; }, "TransValue is not a Int"},
      {"float", [](const TransArg& arg) { return arg.FloatValue() == 0; }, "TransVal is not a Float"},
      {"double", [](const TransArg& arg) { return arg.DoubleVal() == 0; }, "TransVal is not a Double"},
      {"bool", [](const TransArg& arg) { return !arg.BoolVal(); }, "TransVal is not a Bool"},
      {"string", [](const TransArg& arg) { return arg.StringVal().empty(); }, "TransVal is not a String"},
      {"object", [](const TransArg& arg) { return !arg.ObjVal(); }, "TransVal is not a object"},
  };
  for (const Case& read : cases) {
    // A new catcher for each case, so that its one complaint is compared alone. It is gone before
    // the next is made; were two alive together, the end of one would remove the other's sink.
    ErrorLines log;
    EXPECT_TRUE(read.readsZero(TransArg())) << read.kind;
    EXPECT_EQ(log.lines, std::vector<std::string>{read.complaint}) << read.kind;
  }

  ErrorLines log;
  // 0.5 and 0.25 are exact in binary, so they can be compared for equality.
  const TransArg number(7), fraction(0.5f), precise(0.25), yes(true), text("七");
  EXPECT_EQ(number.IntVal(), 7);
  EXPECT_EQ(fraction.FloatValue(), 0.5f);
  EXPECT_EQ(precise.DoubleVal(), 0.25);
  EXPECT_TRUE(yes.BoolVal());
  EXPECT_EQ(text.StringVal(), "七");
  EXPECT_TRUE(log.lines.empty());

  // After the reset the copy no longer counts as an int: reading it gives 0 and logs the only
  // complaint, as an argument never set does.
  TransArg cleared = number;
  cleared.SetDefaut();
  EXPECT_EQ(cleared.IntVal(), 0);
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
