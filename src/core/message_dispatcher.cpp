/*
 * Gives typed access to event values and runs a bus with two separate tables: broadcasts by
 * message name and channels by receiver name. The five AddListener functions go through Listen,
 * which wraps the handler in a check on the number of values, so one signal per name can serve
 * handlers of different sizes. Sending and removing find the signal by the same string that was
 * used to add.
 */
#include "core/message_dispatcher.h"

#include <map>

#include "engine/base/log.h"
#include "engine/base/service.h"

namespace {

// Kinds are not converted: TransArg(3).FloatValue() logs an error and gives 0, because only intVal
// was filled.
template <class T>
T Read(const std::optional<T>& value, std::string_view complaint) {
  if (!value) EngineLog::Error(complaint);
  return value.value_or(T{});
}

}  // namespace

int TransArg::IntVal() const { return Read(intVal, "TransValue is not a Int"); }
float TransArg::FloatValue() const { return Read(floatVal, "TransVal is not a Float"); }
double TransArg::DoubleVal() const { return Read(doubleVal, "TransVal is not a Double"); }
bool TransArg::BoolVal() const { return Read(boolVal, "TransVal is not a Bool"); }
std::string TransArg::StringVal() const { return Read(stringVal, "TransVal is not a String"); }
Ref<Object> TransArg::ObjVal() const { return Read(objVal, "TransVal is not a object"); }

namespace Manager::MessageDispatcher {
namespace {

using Values = std::span<const TransArg>;

struct Tables {
  std::map<std::string, Signal<Values>> broadcasts;
  std::map<std::string, Signal<const KeyValuesUpdate&>> channels;
};

// The indices give both the expected count and the values to pass on. Listen<0, 1> takes exactly
// two, so a broadcast of three skips that handler without a word.
template <size_t... kIndex, class Handler>
HandlerId Listen(const std::string& msgName, Handler handler) {
  // The lambda has no owner of its own, so the handler's is passed along; that is what ties the
  // wrapper to the owner's life.
  return Service<Tables>().broadcasts[msgName].Add(handler.GetOwner(), [handler](Values values) {
    if (values.size() == sizeof...(kIndex)) handler(values[kIndex]...);
  });
}

}  // namespace

HandlerId AddListener0(const std::string& msgName, Callback<> handler) { return Listen<>(msgName, handler); }
HandlerId AddListener1(const std::string& msgName, Callback<TransArg> handler) { return Listen<0>(msgName, handler); }
HandlerId AddListener2(const std::string& msgName, Callback<TransArg, TransArg> handler) {
  return Listen<0, 1>(msgName, handler);
}
HandlerId AddListener3(const std::string& msgName, Callback<TransArg, TransArg, TransArg> handler) {
  return Listen<0, 1, 2>(msgName, handler);
}
HandlerId AddListener4(const std::string& msgName, Callback<TransArg, TransArg, TransArg, TransArg> handler) {
  return Listen<0, 1, 2, 3>(msgName, handler);
}

void RemoveListener(const std::string& msgName, HandlerId handler) {
  Service<Tables>().broadcasts[msgName].Remove(handler);
}

void Broadcast(const std::string& msgName, const std::vector<TransArg>& transValues) {
  // Indexing creates an empty signal for a name that nobody has used yet, so no check is needed
  // first.
  Service<Tables>().broadcasts[msgName].Invoke(transValues);
}

HandlerId AddListenerWithChannel(const std::string& receiverName, Callback<const KeyValuesUpdate&> handler) {
  return Service<Tables>().channels[receiverName].Add(handler);
}

void RemoveChannelListener(const std::string& receiverName, HandlerId handler) {
  Service<Tables>().channels[receiverName].Remove(handler);
}

void RemoveChannelAllListener(const std::string& receiverName) { Service<Tables>().channels[receiverName].Clear(); }

void RemoveAllMsgListener() {
  // Clears the signals but keeps the map's entries, so the loop does not invalidate its own
  // iterator.
  for (auto& [name, channel] : Service<Tables>().channels) channel.Clear();
}

void SendWithChannel(const std::string& receiverName, const KeyValuesUpdate& kv) {
  Service<Tables>().channels[receiverName].Invoke(kv);
}

}  // namespace Manager::MessageDispatcher
