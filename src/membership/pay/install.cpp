#include "core/feature.h"
#include "core/platform/third_party_sdk_manager.h"
#include "membership/pay/pay_node.h"

namespace {

/// The courses and the exam's sign-up sell through the common pay window, at the prices that it asks the server for.
void Install() {
  PayRoutes::Current().openCoursePayment = [](int skuId, const std::string& itemName) {
    PayNode::OpenPayNode(skuId, itemName, PurchaseType::PurchaseAudioClass, PayNode::kUnknownPrice);
  };
  PayRoutes::Current().openExamPayment = [](int skuId, const std::string& itemName, float price) {
    PayNode::OpenPayNode(skuId, itemName, PurchaseType::PurchaseVsrtExam, price);
  };
}

const Feature kPayWindow("pay window", Install);

}  // namespace
