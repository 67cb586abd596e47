// The example domain of docs/server.md, which the doc quotes whole, does what the doc says.
#include "tests/server/server_test.h"

namespace server {
namespace {

using ChoicesExampleTest = ServerTest;

TEST_F(ChoicesExampleTest, ANewAccountHasTheDefaultUntilItChoosesAndANonsenseChoiceIsRefused) {
  const Client reader = SignIn(), other = SignIn("13800000002");
  const auto choiceOf = [](const Client& client) {
    return client.Ask<RequestTrainRecommendStatus_S2C>(RequestTrainRecommendStatus_C2S()).isopentrain();
  };
  EXPECT_EQ(choiceOf(reader), TRAIN_OPEN);
  reader.Tell(Make<ReportTrainRecommendStatus_C2S>("isOpenTrain: TRAIN_CLOSE"));
  EXPECT_EQ(choiceOf(reader), TRAIN_CLOSE);
  EXPECT_EQ(choiceOf(other), TRAIN_OPEN);
  EXPECT_EQ(reader.ErrorOf(Make<ReportTrainRecommendStatus_C2S>("isOpenTrain: NO_MEAN")), ERRPR_PARAM_ERROR);
  EXPECT_EQ(choiceOf(reader), TRAIN_CLOSE);
}

}  // namespace
}  // namespace server
