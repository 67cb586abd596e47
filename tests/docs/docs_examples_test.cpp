// The examples of docs/ are fixtures that the build compiles or builds, and that the docs quote.
#include <gmock/gmock.h>
#include <zip.h>

#include <filesystem>
#include <regex>

#include "core/constants/global_variable_utils.h"
#include "core/hot_fix_adapters.h"
#include "core/il_runtime_utils.h"
#include "core/screens/page_manager.h"
#include "devtools/drive/driver.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/script/signed_source.h"
#include "engine/templates/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/docs/book_node.h"
#include "tests/docs/counter_node.h"
#include "util/app_settings.h"
#include "widgets/animation/common_animation_new.h"

namespace {

// The fixtures are read from the source tree: two folders up from tests/docs, where this file
// lies, is the root that every path below starts from.
const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path() / "../..";

// Returns the text between the fences of each block of that language, in the order of the doc. The
// last newline stays in, so that a block can equal a file that ends in one.
std::vector<std::string> CodeBlocks(const std::string& doc, const std::string& language) {
  const std::string markdown = Files::Read(kRoot / "docs" / doc);
  std::vector<std::string> blocks;
  // `[\s\S]` is there because `.` stops at a line's end, and `*?` because a greedy match would run
  // on to the last fence of the doc and swallow the blocks between.
  const std::regex fence("```" + language + "\n([\\s\\S]*?)```");
  for (auto match = std::sregex_iterator(markdown.begin(), markdown.end(), fence); match != std::sregex_iterator();
       ++match)
    blocks.push_back((*match)[1]);
  return blocks;
}

TEST(DocsExamplesTest, EveryExampleOfTheDocsIsAFixtureOfTheBuild) {
  struct Quote {
    const char* doc;
    const char* language;
    std::vector<const char*> fixtures;
    /// Whether each block is its fixture whole, or a piece of it.
    bool isWhole = true;
  };
  // Fixtures stand in the order in which their blocks appear in the doc, as the two are compared
  // by index. A doc and language need a single entry: the search below takes the first that
  // matches.
  const std::vector<Quote> quotes = {
      {"writing-a-screen.md", "xml", {"tests/docs/CounterNode.xml"}},
      {"writing-a-screen.md", "cpp", {"tests/docs/counter_node.h", "tests/docs/counter_node.cpp"}},
      {"games.md", "cpp", {"src/games/game08_colour_words/moves8.cpp"}},
      {"server.md", "cpp", {"tests/server/docs/choices.cpp"}},
      {"protocol.md", "cpp", {"tests/docs/book_node.cpp"}, false},
      {"kit.md", "xml", {"tests/docs/SettingsNode.xml"}},
      {"templates.md", "xml", {"tests/docs/AnimatedCounterNode.xml", "tests/docs/Figures.xml"}, false},
      {"hot-fix.md", "lua", {"tests/docs/CounterNodeHotFix.lua", "tests/docs/GiftNode.lua"}},
      {"content.md", "lua", {"tests/docs/Rounds.table.lua"}},
      {"content.md", "json", {"tests/docs/sprites.json"}},
  };
  // A block in one of these languages that no fixture stands behind could say anything: each doc is read for them.
  for (const auto& entry : std::filesystem::directory_iterator(kRoot / "docs")) {
    if (entry.path().extension() != ".md") continue;
    const std::string doc = entry.path().filename();
    for (const char* language : {"cpp", "xml", "lua", "json"}) {
      const auto quote = std::ranges::find_if(
          quotes, [&](const Quote& quote) { return quote.doc == doc && std::string_view(quote.language) == language; });
      const std::vector<std::string> blocks = CodeBlocks(doc, language);
      // A language that the table doesn't list for this doc must have no blocks at all, so a new
      // example fails here until it gets a fixture.
      if (quote == quotes.end()) {
        EXPECT_THAT(blocks, testing::IsEmpty()) << doc << " has " << language << " that no fixture holds";
        continue;
      }
      // Stops the test rather than noting a failure, as the loop below indexes `fixtures` by block
      // and would run past its end.
      ASSERT_EQ(blocks.size(), quote->fixtures.size()) << doc;
      for (size_t i = 0; i < blocks.size(); ++i) {
        const std::string fixture = Files::Read(kRoot / quote->fixtures[i]);
        if (quote->isWhole) {
          EXPECT_EQ(blocks[i], fixture) << doc;
        } else {
          // A piece must appear in its fixture letter for letter, with its indentation and final
          // newline.
          EXPECT_THAT(fixture, testing::HasSubstr(blocks[i])) << doc;
        }
      }
    }
  }
}

class DocsTemplatesTest : public testing::Test {
 protected:
  // Signing in comes first because Build hangs each fixture under the current page.
  DocsTemplatesTest() { driver.Run("signin"); }

  Ref<SceneObject> Build(const std::string& fixture) {
    return Templates::InstantiateText(Files::Read(kRoot / "tests/docs" / fixture),
                                      PageManager::Instance()->currentPage->Host());
  }
  static std::string TextOf(const Ref<SceneObject>& object) { return object->GetComponent<Text>()->GetText(); }

  Driver driver;
};

TEST_F(DocsTemplatesTest, TheKitsScreenHasItsRowsItsSwitchAndItsButton) {
  const Ref<SceneObject> screen = Build("SettingsNode.xml");
  for (const char* id : {"btnHelp", "btnProfile", "nameText", "btnSave"}) EXPECT_TRUE(screen->FindDescendant(id)) << id;
  // GetComponent is asked as well as the id, since an object of that name without a Toggle would
  // be no switch.
  EXPECT_TRUE(screen->FindDescendant("soundToggle")->GetComponent<Toggle>());
  std::vector<std::string> texts;
  for (const Ref<Text>& text : screen->GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
  // A superset, so that the screen may show other texts too.
  EXPECT_THAT(texts, testing::IsSupersetOf({"设置", "通用", "个人资料", "音效", "保存"}));
}

TEST_F(DocsTemplatesTest, TheTemplatesOwnTagsTakeTheirParametersAndChildren) {
  const Ref<SceneObject> screen = Build("AnimatedCounterNode.xml");
  EXPECT_TRUE(screen->FindDescendant("star")->GetComponent<CommonAnimationNew>());
  EXPECT_EQ(TextOf(screen->FindDescendant("countText")), "0");

  const Ref<SceneObject> figures = Build("Figures.xml");
  // The icon was given, so its image is kept beside the label, which took the id; the text went to the slot.
  const Ref<SceneObject> label = figures->FindDescendant("minutesText");
  ASSERT_TRUE(label);
  // Just one image under the label's parent: the one made for the icon.
  EXPECT_EQ(label->Parent()->GetComponentsInChildren<Image>().size(), 1);
  std::vector<std::string> texts;
  for (const Ref<Text>& text : figures->GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
  EXPECT_THAT(texts, testing::Contains("0"));
}

TEST_F(DocsTemplatesTest, TheHotFixModuleDoublesEachAddAndItsScriptNodeOpensAsANode) {
  // Signed and put where an update would put it.
  const std::string key(32, 'k');
  // Both scripts are joined into one module and signed as a whole, so one load brings the changed
  // Add and the script node.
  const std::string module = SignedSource::Sign(
      key, Files::Read(kRoot / "tests/docs/CounterNodeHotFix.lua") + Files::Read(kRoot / "tests/docs/GiftNode.lua"));
  const std::filesystem::path folder = GlobalVariableUtils::AssetBundleFolderPath() + "/commonresources";
  std::filesystem::create_directories(folder);
  // Truncating empties an archive that is already there, so the module is the one entry.
  zip_t* zip = zip_open((folder / "hotfix").c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  // With `false` the zip library doesn't take over the buffer and reads it only when the archive
  // is closed, so `module` must live until then.
  zip_file_add(zip, "qelbhotfix.txt", zip_source_buffer(zip, module.data(), module.size(), false), 0);
  ASSERT_EQ(zip_close(zip), 0);
  // The public half of the key that signed the module is put in the settings before the load.
  AppSettings::Current().values["hotFixPublicKey"] = Crypto::Hex(Crypto::PublicKeyOf(key));
  ILRuntimeUtils::LoadHotFixWithInit();

  const Ref<SceneObject> screen = Build("AnimatedCounterNode.xml");
  const Ref<CounterNode> counter = screen->GetComponent<CounterNode>();
  // Each Add(1) now counts two. The compiled Add would show 1次 and then 2次, and would start no
  // celebration at either 2 or 4, so the star has to come from the module as well.
  for (const char* shown : {"2次", "4次"}) {
    counter->Add(1);
    EXPECT_EQ(TextOf(screen->FindDescendant("countText")), shown);
    EXPECT_TRUE(screen->FindDescendant("star")->IsActiveSelf());
  }

  const auto gift =
      Templates::InstantiateText(R"(<Object with="NodeAdapter" script="GiftNode"/>)")->GetComponent<Node>();
  // Init alone leaves the node inactive; Open is what activates it.
  gift->Init();
  EXPECT_FALSE(gift->IsActive());
  gift->Open();
  EXPECT_TRUE(gift->IsActive());
}

TEST(DocsProtocolTest, TheExampleRequestGetsItsReply) {
  Driver driver;
  driver.Run("signin");
  const Ref<BookNode> node = SceneObject::Create("BookNode")->AddComponent<BookNode>();
  node->bookId = 200001;
  node->readerId = 1;
  node->Init();
  driver.Wait(1);
  ASSERT_TRUE(node->detail);
  EXPECT_FALSE(node->hasFailed);
  EXPECT_FALSE(node->detail->avgreadspeed().empty());

  // The same node asks again for a book that has no detail. `hasFailed` was false until here, so
  // only this second request can have set it; `detail` still holds the first reply.
  node->bookId = -1;
  node->Init();
  driver.Wait(1);
  EXPECT_TRUE(node->hasFailed);
}

}  // namespace
