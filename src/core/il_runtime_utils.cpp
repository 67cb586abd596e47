/*
 * Takes the hot-fix source out of its bundle, checks it against the configured public key, loads
 * it into a new script domain and installs that domain. A standard exception on the way ends in
 * `LoadHotFixWithInit`, which logs it and leaves no module installed.
 */
#include "core/il_runtime_utils.h"

#include <fmt/format.h>

#include "core/assets/bundle_manager.h"
#include "core/hot_fix_adapters.h"
#include "core/runtime_tool.h"
#include "core/screens/page_manager.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/io/crypto.h"
#include "engine/script/signed_source.h"
#include "util/app_settings.h"
#include "util/hot_fix_module.h"

namespace ILRuntimeUtils {
namespace {

constexpr const char* kBundlePath = "CommonResources/HotFix";
constexpr const char* kModuleAsset = "qelbhotfix";
/// The name of the module's source file, for error messages.
constexpr const char* kSymbolsAsset = "qelbhotfixpdb";
constexpr const char* kPublicKeySetting = "hotFixPublicKey";

// Converts recursively, so nested objects and arrays keep their shape; null becomes an empty
// value.
Value ValueOf(const Json& json) {
  if (json.is_object()) {
    Value::Record record;
    for (const auto& member : json.items()) record.push_back({member.key(), ValueOf(member.value())});
    return record;
  }
  if (json.is_array()) {
    Value::List list;
    for (const Json& item : json) list.push_back(ValueOf(item));
    return list;
  }
  if (json.is_string()) return json.get<std::string>();
  if (json.is_boolean()) return json.get<bool>();
  // Tested before `is_number()`, which holds for integers too: 3 stays an integer, 3.5 becomes a
  // double.
  if (json.is_number_integer()) return json.get<int64_t>();
  return json.is_number() ? Value(json.get<double>()) : Value();
}

void InitializeILRuntime(ScriptDomain& domain) {
  domain.RegisterAdaptor(Page::StaticType(), PageAdapter::StaticType());
  domain.RegisterAdaptor(Node::StaticType(), NodeAdapter::StaticType());

  // Wraps a function of one text for scripts; the count is checked before `arguments[0]` is read.
  const auto define = [&](const std::string& name, auto ofText) {
    domain.Define(name, [ofText](std::span<const Value> arguments) -> Value {
      detail::CheckArgumentCount(arguments.size(), 1);
      return ofText(arguments[0].ToText());
    });
  };
  define("OpenNode", [](const std::string& name) { return Owner(NodeManager::OpenNode(name)); });
  define("OpenPage", [](const std::string& name) { return Owner(PageManager::Instance()->OpenPage(name)); });
  define("ParseJson", [](const std::string& text) { return ValueOf(Json::parse(text)); });
}

/// Throws if the bundle has no module that may run.
std::shared_ptr<ScriptDomain> LoadModule(const Bundle& hotfixAB) {
  const auto publicKey = Crypto::FromHex(AppSettings::Current().Get(kPublicKeySetting));
  // Without a decodable key the module is not even read, and the result is the same error as for a
  // rejected signature.
  const auto source = publicKey ? SignedSource::Open(*publicKey, hotfixAB.Read(kModuleAsset)) : std::nullopt;
  if (!source) throw std::runtime_error("the publisher has not signed it");

  const auto appdomain = ScriptDomain::Create();
  // Comes before `Load`, so that the base types and functions are there when the source is loaded.
  InitializeILRuntime(*appdomain);
  appdomain->Load(*source, RuntimeTool::IsTestChannel() ? hotfixAB.Read(kSymbolsAsset) : kModuleAsset);
  return appdomain;
}

}  // namespace

void LoadHotFixWithInit() {
  Service<Assets>().Forget(kBundlePath);
  const BundlePtr hotfixAB = BundleManager::Instance()->GetBundle(kBundlePath);
  // Returns before the uninstall below, so a module installed by an earlier call stays.
  if (!hotfixAB) return;
  // Uninstalls first: if `LoadModule` throws, the previous module does not stay in place.
  HotFix::Install(nullptr);
  try {
    HotFix::Install(LoadModule(*hotfixAB));
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("The hot-fix module is ignored: {}", error.what()));
  }
}

}  // namespace ILRuntimeUtils
