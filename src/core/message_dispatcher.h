#pragma once

#include <any>
#include <optional>
#include <span>
#include <string>

#include "engine/base/signal.h"

/// A value of a string event. Reading a kind that was not given logs an error and gives zero.
class TransArg {
 public:
  TransArg() = default;
  TransArg(int value) : intVal(value) {}
  TransArg(float value) : floatVal(value) {}
  TransArg(double value) : doubleVal(value) {}
  TransArg(bool value) : boolVal(value) {}
  TransArg(std::string value) : stringVal(std::move(value)) {}
  TransArg(const char* value) : stringVal(value) {}
  explicit TransArg(Ref<Object> value) : objVal(std::move(value)) {}

  int IntVal() const;
  float FloatValue() const;
  double DoubleVal() const;
  bool BoolVal() const;
  std::string StringVal() const;
  Ref<Object> ObjVal() const;
  void SetDefaut() { *this = {}; }

  std::optional<int> intVal;
  std::optional<float> floatVal;
  std::optional<double> doubleVal;
  std::optional<bool> boolVal;
  std::optional<std::string> stringVal;
  std::optional<Ref<Object>> objVal;
};

namespace MessageName {
inline constexpr const char* CourseCollectionChange = "CourseCillectionChanged_10001";
/// Carries the phone's answer to a search for files.
inline constexpr const char* LocalPathCome = "ONLOCALPATHCOME_10002";
}  // namespace MessageName

namespace MessageGameName::Game {
inline constexpr const char* OnRefreshActivityState = "Game_100001";
}

/// The bus of events named by strings. A broadcast reaches only the handlers that take its number of values.
namespace Manager::MessageDispatcher {

struct KeyValuesUpdate {
  const int Key;
  const std::any Values;
};

HandlerId AddListener0(const std::string& msgName, Callback<> handler);
HandlerId AddListener1(const std::string& msgName, Callback<TransArg> handler);
HandlerId AddListener2(const std::string& msgName, Callback<TransArg, TransArg> handler);
HandlerId AddListener3(const std::string& msgName, Callback<TransArg, TransArg, TransArg> handler);
HandlerId AddListener4(const std::string& msgName, Callback<TransArg, TransArg, TransArg, TransArg> handler);
/// Serves all five. A handler also goes with its owner.
void RemoveListener(const std::string& msgName, HandlerId handler);
void Broadcast(const std::string& msgName, const std::vector<TransArg>& transValues = {});

// Channels deliver a key and an object to a named receiver.
HandlerId AddListenerWithChannel(const std::string& receiverName, Callback<const KeyValuesUpdate&> handler);
void RemoveChannelListener(const std::string& receiverName, HandlerId handler);
void RemoveChannelAllListener(const std::string& receiverName);
/// Empties every channel; broadcast handlers stay.
void RemoveAllMsgListener();
void SendWithChannel(const std::string& receiverName, const KeyValuesUpdate& kv);

}  // namespace Manager::MessageDispatcher
