/*
 * Checks that a signed script module, packed in a zip where an update would put it, changes what
 * screens do once it is loaded. One test loads sound and unsound modules in turn and looks at
 * which Open() names the node, the script's or the C++ one. The other makes a node whose class
 * exists only in the script.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "core/constants/global_variable_utils.h"
#include "core/hot_fix_adapters.h"
#include "core/il_runtime_utils.h"
#include "devtools/drive/driver.h"
#include "engine/io/crypto.h"
#include "engine/script/signed_source.h"
#include "engine/templates/templates.h"
#include "util/app_settings.h"

namespace {

// The first class replaces Open() of the C++ class that its name refers to, while the second is a
// node of its own. Script lists count from 1, so words[1] is "fixed".
constexpr const char* kModule = R"(
  local Fix = class("QelbHotFix.GreetingNodeHotFix")
  function Fix:Open() self.instance:Host():SetName(ParseJson('{"words": ["fixed"]}').words[1]) end

  local Gift = class("GiftNode", "Node")
  function Gift:Open()
    self.instance:Open()
    self.instance:Host():SetName("gift")
  end
)";

class GreetingNode : public Node {
 public:
  // With a replacement loaded, HOTFIX() runs it and returns, so the name "own" shows that the C++
  // body ran.
  void Open() override {
    HOTFIX();
    Host()->SetName("own");
  }
};

class HotFixLoadingTest : public testing::Test {
 protected:
  /// Puts the module where an update would, and loads it.
  void Update(const std::string& module) {
    const std::filesystem::path folder = GlobalVariableUtils::AssetBundleFolderPath() + "/commonresources";
    std::filesystem::create_directories(folder);
    zip_t* zip = zip_open((folder / "hotfix").c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The zip source does not copy the text or take ownership of it, so the module must live until
    // zip_close() has written it.
    zip_file_add(zip, "qelbhotfix.txt", zip_source_buffer(zip, module.data(), module.size(), false), 0);
    zip_close(zip);
    // The key must be set before the load, which checks the module's signature against it.
    AppSettings::Current().values["hotFixPublicKey"] = Crypto::Hex(Crypto::PublicKeyOf(key));
    ILRuntimeUtils::LoadHotFixWithInit();
  }

  Driver driver;
  const std::string key = std::string(32, 'k');
};

TEST_F(HotFixLoadingTest, OnlyASoundSignedModuleReplacesAScreensOpen) {
  const std::string sound = SignedSource::Sign(key, kModule);
  std::string altered = sound;
  // One changed byte is enough for the signature to fit no longer.
  altered.back() = ' ';
  // The sound module comes first, so each later "own" also shows that a refused one does not leave
  // the earlier module at work. The last is signed correctly but fails at its end, after its
  // classes are defined, and none of them may count.
  const std::pair<std::string, const char*> cases[] = {
      {sound, "fixed"},
      {altered, "own"},
      {kModule, "own"},
      {SignedSource::Sign(key, kModule + std::string("error('late')")), "own"}};
  for (const auto& [module, name] : cases) {
    Update(module);
    const auto node = SceneObject::Create("node")->AddComponent<GreetingNode>();
    node->Open();
    EXPECT_EQ(node->Name(), name);
  }
}

TEST_F(HotFixLoadingTest, AScriptNodeOverridesSomeOperationsAndInheritsTheRest) {
  Update(SignedSource::Sign(key, kModule));
  const auto node =
      Templates::InstantiateText(R"(<Object with="NodeAdapter" script="GiftNode"/>)")->GetComponent<Node>();
  // The script has no Init(), so the inherited one runs and leaves the node hidden. Its Open()
  // calls the inherited Open(), which shows the node, and then sets the name.
  node->Init();
  EXPECT_FALSE(node->IsActive());
  node->Open();
  EXPECT_TRUE(node->IsActive());
  EXPECT_EQ(node->Name(), "gift");
}

}  // namespace
