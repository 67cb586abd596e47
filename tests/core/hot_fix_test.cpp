/*
 * Checks how script functions take the place of C++ methods marked with the HOTFIX macros. A small
 * class has one method for each form: plain, returning a value, static, and routine. Each test
 * installs a script class for it and then calls the C++ methods as other code would, looking at
 * results, timing, failures and what happens when the module is taken away.
 */
#include "util/hot_fix.h"

#include "tests/support/engine_test.h"
#include "util/hot_fix_module.h"

namespace Shop {

class Till : public HotFixBaseInheritMono {
 public:
  void Add(int amount) {
    // A replacement runs here in place of the rest of the method; without one the lines below run
    // as usual.
    HOTFIX(amount);
    total += amount;
  }
  void Pay(Callback<> onPaid, const std::unique_ptr<int>& receipt) { HOTFIX(onPaid, receipt); }
  int Total() const {
    HOTFIX_VALUE();
    return total;
  }
  static std::string Greet(const std::string& name) {
    HOTFIX_STATIC_VALUE(name);
    return "hello " + name;
  }
  Routine Count(float seconds) {
    HOTFIX_ROUTINE(seconds);
    co_await WaitSeconds(seconds);
    ++total;
  }

  int total = 0;

  REFLECTED(Till)
};

class ExpressTill : public Till {};

}  // namespace Shop

// Makes the field and the method known by name, so that a script can use self.instance.total and
// self.instance:Add().
REFLECT(Shop::Till, HotFixBaseInheritMono, total, Add)

namespace {

using Shop::Till;

class HotFixTest : public EngineTest {
 protected:
  static void Install(const std::string& source) {
    const auto domain = ScriptDomain::Create();
    // The class line is put in front, so each test's source only adds functions to Till.
    domain->Load("local Till = class('QelbHotFix.TillHotFix') " + source, "test");
    HotFix::Install(domain);
  }

  Ref<Till> till = Make<Till>();
};

TEST_F(HotFixTest, ReplacesMethodsOfTheSameNameAndParameterCount) {
  Install(R"(function Till:Add(amount) self.instance:Add(amount * 10) end
             function Till:Total(extra) return 0 end
             function Till:Pay(onPaid, receipt) if receipt == nil then onPaid() end end
             function Till.Greet(name) return "hi " .. name end)");
  // The null receipt reaches the script as nil, so it calls onPaid, which calls Add(2). The
  // script's Add calls Add(20) on the instance, and that inner call runs the C++ body instead of
  // the script again. Total stays the C++ one, as the script's takes a parameter more.
  till->Pay({till, [&] { till->Add(2); }}, nullptr);
  EXPECT_EQ(till->Total(), 20);
  EXPECT_EQ(Till::Greet("Mei"), "hi Mei");

  // A replacement belongs to the exact class: the derived one adds 2, not 20.
  const auto express = Make<Shop::ExpressTill>();
  express->Add(2);
  EXPECT_EQ(express->Total(), 2);
}

TEST_F(HotFixTest, ReplacesRoutines) {
  Install(R"(function Till:Count(seconds)
               wait(2 * seconds)
               self.instance.total = 5
               wait(function() return self.instance.total > 5 end)
               self.instance.total = 100
             end)");
  // The script waits 2 * 1 seconds, so the total is still 0 at 1.5 seconds, when the C++ routine
  // would have made it 1, and 5 at 2.5. The increment below then makes it 6, which lets the second
  // wait end in the next frame.
  const Routine counting = till->StartRoutine(till->Count(1));
  RunSeconds(1.5);
  EXPECT_EQ(till->total, 0);
  RunSeconds(1);
  EXPECT_EQ(till->total++, 5);
  RunFrames();
  EXPECT_EQ(till->total, 100);
  EXPECT_TRUE(counting.IsFinished());
}

TEST_F(HotFixTest, FailuresReachTheCallerEveryTime) {
  Install("function Till:Add(amount) error('no') end function Till:Total() end");
  EXPECT_THROW(till->Add(1), std::runtime_error);
  EXPECT_THROW(till->Add(1), std::runtime_error);
  // The script's Total() returns nothing where a number is due, which is a failure and not a zero.
  EXPECT_THROW(till->Total(), std::invalid_argument);
}

TEST_F(HotFixTest, AnObjectKeepsTheModuleThatFirstServedIt) {
  Install("function Till:Total() self.asked = (self.asked or 0) + 1 return self.asked end");
  EXPECT_EQ(till->Total(), 1);
  // The script side keeps its own state for the object, so the count goes on to 2 after the module
  // is removed. Only an object made afterwards runs the C++ body.
  HotFix::Install(nullptr);
  EXPECT_EQ(till->Total(), 2);
  EXPECT_EQ(Make<Till>()->Total(), 0);
}

}  // namespace
