/*
 * Sends requests of the same kind one at a time, so that an answer can be matched to the request
 * at the head of the queue. An Exchange and the queue share one State, which Finish fills in and
 * the accessors read.
 */
#include "net/exchange.h"

#include <deque>
#include <map>

#include "engine/base/service.h"
#include "net/message_processor.h"
#include "net/protocol/catalogue.h"

using namespace protocol;

struct Exchange::State {
  Msg_C2S request;
  bool isPrevent = false;
  // Empty until the exchange is over.
  std::optional<bool> succeeded;
  Msg_S2C reply;
};

namespace {

/// The exchanges of one kind. The first is on its way.
class Turns : public Object {
 public:
  explicit Turns(ProtoId requestId) : replyId(ReplyIdOf(requestId)) {
    ResultRoute& route = MessageRoutes::ResultOf(requestId);
    route.succeeded.Add(this, [this](const CommonResult_S2C&) { Finish(true); });
    route.failed.Add(this, [this] { Finish(false); });
  }

  void Join(std::shared_ptr<Exchange::State> exchange) {
    waiting.push_back(std::move(exchange));
    // Sends only if nothing was ahead; otherwise Finish sends it when its turn comes.
    if (waiting.size() == 1) SendFirst();
  }

 private:
  void SendFirst() {
    if (replyId)
      MessageEventPoolManager::AddMessageListener(*replyId, [this](const Msg_S2C& reply) { Finish(true, reply); });
    MessageProcessor::SendHttpMessage(waiting.front()->request, waiting.front()->isPrevent);
  }

  void Finish(bool succeeded, const Msg_S2C& reply = {}) {
    // A result may arrive while no exchange waits, and then there is nothing to settle.
    if (waiting.empty()) return;
    waiting.front()->succeeded = succeeded;
    waiting.front()->reply = reply;
    waiting.pop_front();
    if (replyId) MessageEventPoolManager::RemoveCommonListener(*replyId);
    if (!waiting.empty()) SendFirst();
  }

  std::optional<ProtoId> replyId;
  std::deque<std::shared_ptr<Exchange::State>> waiting;
};

}  // namespace

Exchange::Exchange(const google::protobuf::Message& request, bool isPrevent) : state(std::make_shared<State>()) {
  state->request = RequestOf(request);
  state->isPrevent = isPrevent;
  const ProtoId id = state->request.protoid();
  // One queue per kind, made at its first request and built in place, because its listeners hold
  // its address.
  Service<std::map<ProtoId, Turns>>().try_emplace(id, id).first->second.Join(state);
}

bool Exchange::IsOver() const { return state->succeeded.has_value(); }
// Also false while the answer is pending, as an empty optional does not equal true.
bool Exchange::Succeeded() const { return state->succeeded == true; }
const Msg_S2C& Exchange::Reply() const { return state->reply; }
