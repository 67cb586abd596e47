#pragma once

#include <filesystem>
#include <functional>
#include <map>

#include "engine/io/network.h"
#include "util/platform/native.h"
#include "util/platform/native_device.h"

/// The phone's native classes on a desktop (docs/phone.md). Each file of this folder provides a group of them.
class SimulatedPhone : public NativeHost {
 public:
  /// Puts it behind the bridges. Before the app is launched.
  static void Install();
  static SimulatedPhone& Current();

  Value Call(std::string_view nativeClass, std::string_view method, const Value::List& arguments) override;
  /// Adds a native method. The call's arguments are converted to the parameters of `function`.
  template <class Function>
  void Provide(const char* nativeClass, const char* method, Function function) {
    methods[KeyOf(nativeClass, method)] = WithValues(std::function(std::move(function)));
  }

  void ReceiveTextMessage(const std::string& code);
  void SetNetwork(Reachability reachability);

  /// Holds the key, the outbox and the pictures that were saved.
  std::filesystem::path Folder() const;
  /// What the pickers and the scan for books can see.
  std::filesystem::path Documents() const;
  /// Secret random bytes, kept in a file that only the user can read.
  const std::string& Key();
  /// Hexadecimal digits that are the same in every run on this phone, and on no other phone.
  std::string StableId(const std::string& purpose);

  /// Where the music service's track is playing, in seconds: what a test hears.
  static double MusicPosition();

  /// A desktop has no satellite receiver, unless it is given a place.
  std::optional<NativeDevice::Fix> location;

 private:
  using Method = std::function<Value(const Value::List&)>;

  static std::string KeyOf(std::string_view nativeClass, std::string_view method);

  template <class Result, class... Params>
  static Method WithValues(std::function<Result(Params...)> function) {
    return [function]([[maybe_unused]] const Value::List& arguments) {
      return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) -> Value {
        if constexpr (std::is_void_v<Result>) {
          function(FromValue<std::decay_t<Params>>(arguments.at(kIndex))...);
          return {};
        } else {
          return ToValue(function(FromValue<std::decay_t<Params>>(arguments.at(kIndex))...));
        }
      }(std::index_sequence_for<Params...>());
    };
  }

  std::map<std::string, Method> methods;
  std::string key;
};
