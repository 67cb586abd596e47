#pragma once

namespace server {

/// How the payment service says that an order ended.
enum class PaymentOutcome { Paid, Cancelled, Failed };

}  // namespace server
