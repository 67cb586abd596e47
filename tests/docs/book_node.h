#pragma once

#include <optional>

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

/// Asks the server about a book, and keeps what it says: the example of docs/protocol.md.
class BookNode : public Node {
 public:
  void Init() override;

  int bookId = 0, readerId = 0;
  std::optional<protocol::RequestBookDetail_S2C> detail;
  bool hasFailed = false;

 private:
  void ShowDetail(const protocol::Msg_S2C& message);
  void ShowFailure();

  REFLECTED(BookNode)
};
