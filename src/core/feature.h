#pragma once

#include <string_view>

/// Registers the function in which a feature fills the framework's hooks and tables. It runs at every launch, before
/// the root object exists. Write it once, at the top level of the feature's install.cpp:
///
///     const Feature kAccount("account", Install);
class Feature {
 public:
  Feature(std::string_view name, void (*install)());

  /// In the order of their names. The app calls this.
  static void InstallAll();
};
