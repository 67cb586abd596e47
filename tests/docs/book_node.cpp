/*
 * Init listens for the reply and for the failure before it sends the request, so that neither can
 * be missed; the two handlers keep the outcome in `detail` and `hasFailed` for a caller to read.
 */
#include "tests/docs/book_node.h"

#include "net/message_processor.h"

REFLECT(BookNode, Node)

void BookNode::Init() {
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_BOOK_DETAIL_S2C, &BookNode::ShowDetail);
  MessageRoutes::ResultOf(protocol::REQUEST_BOOK_DETAIL_C2S).failed.Add(this, &BookNode::ShowFailure);

  protocol::RequestBookDetail_C2S request;
  request.set_bookid(bookId);
  request.set_readerid(readerId);
  MessageProcessor::SendHttpMessage(request);  // or an id alone; SendMessage takes the socket
}

void BookNode::ShowDetail(const protocol::Msg_S2C& message) { detail = message.requestbookdetail(); }

void BookNode::ShowFailure() { hasFailed = true; }
