#include <gtest/gtest.h>

#include "engine/base/guard.h"
#include "engine/base/service.h"

namespace {

/// Fails a test that left an exception with the guard, and gives the next test fresh services.
class CleanSlate : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    ResetServices();
    for (const std::string& message : TakeCaughtExceptions()) ADD_FAILURE() << "the guard caught: " << message;
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new CleanSlate);
  return RUN_ALL_TESTS();
}
