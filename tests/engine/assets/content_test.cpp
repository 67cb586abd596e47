/*
 * Runs the real packer on small projects written to a temporary folder, and checks both the files
 * that it leaves and what the engine's Assets loads from them. A test calls Pack with some files,
 * compares the returned complaints with what it expects, then reads the result through `assets`
 * or, for tables and copies outside the bundles, with Slurp. The project lives as long as the
 * test, so a second Pack builds on the files of the first.
 */
#include <build_paths.h>

#include <fstream>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Files = std::map<std::string, std::string>;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Packs a small project with the real packer, and reads it back through the engine.
class ContentTest : public EngineTest {
 protected:
  // The packer finds the repository's node_modules and lock file through links in the project,
  // which saves a copy or an install for each test. `build` and `project` are members, so they are
  // ready before this body runs.
  ContentTest() {
    for (const char* shared : {"node_modules", "package-lock.json"}) {
      fs::create_symlink(build.parent_path().parent_path() / shared, project.Path() / shared);
    }
  }

  /// Adds the files and packs. Returns the packer's complaints.
  std::string Pack(const Files& files, const std::string& output = "out") {
    // Files from earlier calls stay: a path given again is overwritten, and one left out is packed
    // as it was. A test that wants a file gone must remove it itself.
    for (const auto& [path, text] : files) {
      fs::create_directories((project.Path() / path).parent_path());
      std::ofstream(project.Path() / path) << text;
    }
    // The cache is named after the output folder, so packing to a new `output` starts with no
    // cache, while packing to the same one again may reuse what it holds. Both that path and
    // `errors` are relative to the project, hence the `cd`.
    const int status = std::system(fmt::format("cd '{}' && XDG_CACHE_HOME=cache-{} '{}/velorin-pack' {} 1.2.3 2>errors",
                                               project.Path().string(), output, build.string(), output)
                                       .c_str());
    const std::string errors = Slurp(project.Path() / "errors");
    // The exit status and the complaints must agree: a failure that says nothing is as wrong as a
    // success that prints something.
    EXPECT_EQ(status == 0, errors.empty());
    // This is the folder `out`, whatever `output` was. After a pack to another folder `assets`
    // still reads `out`, and the other result has to be read by its path.
    assets.SetFolders({Packed("AssetBundle/Android")});
    return errors;
  }

  fs::path Packed(const std::string& path) const { return project.Path() / "out" / path; }

  const fs::path build = fs::path(VELORIN_CONTENT_FOLDER).parent_path();
  TemporaryFolder project;
  Assets& assets = Service<Assets>();
};

TEST_F(ContentTest, PacksArtThatContentAndCodeName) {
  // Names are gathered from content and from code. The emoji in the code's comment and the bare
  // "icon:" prefix must raise no complaint, as the expected answer is empty.
  ASSERT_EQ(Pack({{"content/UI/Home.xml", R"(<Image sprite="icon:square-fill"/>)"},
                  {"src/home.cpp", "Show(\"emoji:rocket\");  // not \"emoji:nothing\"\nShow(\"icon:\" + name);"},
                  {"content/UI/Sprite/Own/_tile.svg",
                   R"(<svg viewBox="0 0 40 20"><image href="icon:square-fill" x="20" width="20" height="20"
                      color="{tint}"/></svg>)"},
                  {"content/UI/Sprite/Own/sprites.json",
                   R"({"Tile": {"art": "_tile.svg", "tint": "#F00", "border": [1, 2, 3, 4]}})"}}),
            "");

  EXPECT_EQ(assets.LoadSprite("icon:square-fill")->GetPicture().At(96, 96), (Pixel{255, 255, 255, 255}));
  EXPECT_TRUE(assets.FindSprite("emoji:rocket"));
  // Listed as "Tile" but loaded as "tile": names are lower case once packed.
  const SpritePtr tile = assets.LoadSprite("UI/Sprite/Own:tile");
  EXPECT_EQ(tile->Size(), Vec2(40, 20));
  EXPECT_EQ(tile->Border(), (Insets{1, 2, 3, 4}));
  // The drawing is 40 by 20 with the icon in its right half, so (30, 10) is the middle of the
  // icon, in the tint #F00 that the list passes for `{tint}`. The point (10, 10) lies in the empty
  // left half.
  EXPECT_EQ(tile->GetPicture().At(30, 10), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(tile->GetPicture().At(10, 10).a, 0);
  // The source drawing `_tile.svg` isn't a sprite of its own; only the listed one is in the
  // bundle.
  EXPECT_EQ(assets.OpenBundle("UI/Sprite/Own")->Names(), std::vector<std::string>{"tile"});
  // Nothing in this project names the bell, so it isn't packed, though the packer knows it: a
  // later test packs it.
  EXPECT_THROW(assets.LoadSprite("icon:bell"), std::runtime_error);
}

TEST_F(ContentTest, TheDocsSpriteListAndGeneratedTablePack) {
  const fs::path docs = fs::path(__FILE__).parent_path() / "../../docs";
  // The list and the table are the very files that the docs quote. The drawings are made here,
  // with the parameters that the list fills in.
  ASSERT_EQ(Pack({{"content/T/Rounds.table.lua", Slurp(docs / "Rounds.table.lua")},
                  {"content/S/Sprite/Own/sprites.json", Slurp(docs / "sprites.json")},
                  {"content/S/Sprite/Own/_bubble.svg", R"(<svg viewBox="0 0 200 120"/>)"},
                  {"content/S/Sprite/Own/_medal.svg",
                   R"(<svg viewBox="0 0 100 100"><circle cx="50" cy="50" r="48" fill="{rim}"/>
                      <image href="{picture}" x="20" y="20" width="60" height="60"/></svg>)"}}),
            "");
  // The rounds ramp from the first level to the seventh.
  const std::string rounds = assets.LoadText("T/Rounds");
  EXPECT_THAT(rounds, testing::StartsWith(R"([{"Id":100,"Level":1,"Count":3,"Time":6,"Colours":"1,2,3"},)"));
  EXPECT_THAT(rounds, testing::EndsWith(R"({"Id":700,"Level":7,"Count":9,"Time":2.5,"Colours":"1,2,3"}])"));
  // An empty size means that the size isn't checked; the sprite must still load.
  const struct {
    const char* name;
    Vec2 size;
  } sprites[] = {{"star", {}}, {"lock", {96, 96}}, {"bubble", {200, 120}}, {"medal_1", {100, 100}}};
  for (const auto& sprite : sprites) {
    const SpritePtr packed = assets.LoadSprite(std::string("S/Sprite/Own:") + sprite.name);
    if (sprite.size != Vec2()) EXPECT_EQ(packed->Size(), sprite.size) << sprite.name;
  }
  EXPECT_EQ(assets.LoadSprite("S/Sprite/Own:bubble")->Border(), (Insets{40, 40, 56, 40}));
}

TEST_F(ContentTest, GeneratesAndMergesTables) {
  // The line "# animals" is no word, so 猫 gets Id 1. The ramp starts at 0.1 + 0.2, which in binary
  // is slightly more than 0.3 and must still be written as 0.3. A list becomes "1,2" and a boolean
  // 0 or 1.
  ASSERT_EQ(Pack({{"content/A/_words.txt", "# animals\n猫\n狗\n"},
                  {"content/A/Rounds.table.lua", R"(local t = columns "Id Word Time List Flag"
                      for i, word in ipairs(lines "_words.txt") do t:add(i, word, ramp(0.1 + 0.2, 2, i, 2), {1, 2}, i > 1) end
                      return t)"},
                  {"content/A/games.rows.json", R"({"Id": 10, "Name": "ten"})"},
                  {"content/B/games.rows.json", R"([{"Id": 9, "Name": "nine"}])"},
                  {"content/Text/a.json", R"({"1": ["一", "one"]})"},
                  {"content/Text/b.json", R"({"1": ["一", "one"]})"}}),
            "");

  EXPECT_EQ(assets.LoadText("A/Rounds"), R"([{"Id":1,"Word":"猫","Time":0.3,"List":"1,2","Flag":0},)"
                                         R"({"Id":2,"Word":"狗","Time":2,"List":"1,2","Flag":1}])");
  // Rows from both folders end in one table, whether a file holds a single object or an array.
  // They are sorted by number: 9 comes before 10, though its folder comes second and "10" would
  // come first as text.
  EXPECT_EQ(Slurp(Packed("tables/games.json")), R"([{"Id":9,"Name":"nine"},{"Id":10,"Name":"ten"}])");
  // Two files may give the same text under one id if they agree, and it is written once. Differing
  // texts are a fault, as ReportsEveryFaultWithItsPlace checks.
  EXPECT_EQ(assets.LoadText("CommonResources/Config/LanguageConfig"),
            R"([{"Id":"1","ChineseSimplified":"一","English":"one"}])");
}

/// A game's description, in Lua as its folder holds it: one row of each table, and the icon that it is given.
std::string GameDescription(int id, const std::string& icon) {
  // fmt turns each doubled brace into a single one, so `{{{{` becomes the Lua `{{`: a list that
  // holds one row. {0} is the id and {1} the icon.
  return fmt::format(R"(local function row(name) return {{{{Id = {0}, Name = name}}}} end
    local texts = columns "Id ChineseSimplified English"
    texts:add("{0}", "名", "Name")
    return {{top = row "top", levels = row "levels", combos = row "combos", rounds = row "rounds",
      medals = row "medal", order = row "order", config = row "config", texts = texts,
      sprites = {{GameIcon_{0} = "{1}"}}}})",
                     id, icon);
}

// A game's folder is its description and its lesson; they pack into the tables and bundles that its code reads.
TEST_F(ContentTest, AGamesDescriptionPacksIntoItsTablesItsRowsItsIconAndItsLesson) {
  // The two games need different icons even here, or the pack would fail as it does at the end of
  // this test.
  ASSERT_EQ(Pack({{"content/UIResources/Game/Game3/_game.lua", GameDescription(3, "emoji:rocket")},
                  {"content/UIResources/Game/Game4/_game.lua", GameDescription(4, "emoji:bullseye")},
                  {"content/UIResources/Game/Game3/Lesson/Teaching3.xml", "<Object/>"},
                  {"content/UIResources/Game/Game3/Lesson/captions.texts.json", R"({"61006030010": ["看", "Look"]})"}}),
            "");
  for (const char* table : {"TopSetting", "LevelConfig", "ComboConfig", "RoundConfig"})
    EXPECT_THAT(assets.LoadText(fmt::format("UIResources/Game/Game3/Config/Game3{}", table)), HasSubstr("\"Id\":3"));
  // Tables such as TopSetting are packed for each game by itself, whereas this one gathers the
  // rows of all games, in order of Id.
  EXPECT_EQ(Slurp(Packed("tables/gameconfig.json")), R"([{"Id":3,"Name":"config"},{"Id":4,"Name":"config"}])");
  for (const char* shared : {"trainmedal", "gameorderconfig"})
    EXPECT_THAT(Slurp(Packed(fmt::format("tables/{}.json", shared))), HasSubstr("\"Id\":4")) << shared;
  EXPECT_THAT(Slurp(Packed("tables/languageconfig.json")), HasSubstr("\"Id\":\"4\""));
  EXPECT_TRUE(assets.FindSprite("CommonResources/Sprite/GameDisPlay:GameIcon_4"));
  // The lesson lies in the game's folder but is loaded from a Teaching folder of its own, and its
  // captions join the same language table as the game's texts.
  EXPECT_EQ(assets.LoadText("UIResources/Teaching/Teaching3/Prefab/Teaching3"), "<Object/>");
  EXPECT_THAT(Slurp(Packed("tables/languageconfig.json")), HasSubstr("61006030010"));

  // Each game has an icon of its own.
  EXPECT_THAT(Pack({{"content/UIResources/Game/Game4/_game.lua", GameDescription(4, "emoji:rocket")}}, "again"),
              HasSubstr("Game4 has the icon of Game3"));
}

// The tools and the reading modes stand beside the games on the plan tab: each has an icon of its own.
TEST_F(ContentTest, NoGameToolOrReadingModeHasTheIconOfAnother) {
  const char* tools = "content/CommonResources/Sprite/ToolDisPlay/sprites.json";
  const char* modes = "content/CommonResources/Sprite/ReaderDisPlay/sprites.json";
  // `tool5` and `tool5bg` share the drum without complaint, as both belong to one tool.
  ASSERT_EQ(Pack({{"content/UIResources/Game/Game3/_game.lua", GameDescription(3, "emoji:rocket")},
                  {tools, R"({"tool5": "emoji:drum", "tool5bg": "emoji:drum"})"},
                  {modes, R"({"reader_1": "emoji:books"})"}}),
            "");
  using Clash = std::tuple<const char*, const char*, const char*>;
  // Each clash changes one sheet: first the mode takes the drum of tool5, then the tool takes the
  // rocket of Game3. The third value is the owner that the complaint must name.
  for (const auto& [sheet, clash, other] : {Clash{modes, R"({"reader_1": "emoji:drum"})", "tool5"},
                                            Clash{tools, R"({"tool5": "emoji:rocket"})", "Game3"}}) {
    const std::string errors = Pack({{sheet, clash}}, "again");
    EXPECT_THAT(errors, HasSubstr("has the icon of"));
    EXPECT_THAT(errors, HasSubstr(other));
    // Puts both sheets back, as files outlast a Pack; otherwise the first clash would still be
    // there in the second round.
    Pack({{tools, R"({"tool5": "emoji:drum"})"}, {modes, R"({"reader_1": "emoji:books"})"}}, "clean");
  }
}

TEST_F(ContentTest, ReportsEveryFaultWithItsPlace) {
  // Line breaks are placed so that most faults lie on a known line, which the complaint must give.
  // The path in Nosy.table.lua leads to a file that exists, the link made by the fixture, so it is
  // refused for lying outside the content and not for being absent. The texts in a.json and b.json
  // clash because one id has two different Chinese words.
  const std::string errors = Pack({{"content/Pic.xml", "<A>\n<B sprite='emoji:no-such'/></A>"},
                                   {"content/Broken.xml", "<A>\n\n<B></A>"},
                                   {"content/Table.json", "[\n{,}]"},
                                   {"content/Short.table.lua", "\nreturn columns('A B'):add(1) or 0"},
                                   {"content/Nosy.table.lua", "return read('../package-lock.json')"},
                                   {"content/Tune.sound", "tempo 60\nkazoo 1 0 C4"},
                                   {"content/Text/a.json", R"({"1": ["一", "one"]})"},
                                   {"content/Text/b.json", "{\n\"1\": [\"壹\", \"one\"]}"},
                                   {"content/Node.xml", "<A/>"},
                                   {"content/Node/Config/Own.json", "[]"},
                                   {"content/Good.txt", "still packed"}});
  for (const char* expected :
       {"content/Pic.xml:2: error: there is no emoji:no-such",
        "content/Broken.xml:3:", "content/Table.json:2:", "Short.table.lua:2: 1 values for 2",
        "Nosy.table.lua:1:", "content/Tune.sound:2:", "content/Text/b.json:2:", "X/Prefab/X.xml"}) {
    EXPECT_THAT(errors, HasSubstr(expected));
  }
  // One fault doesn't stop the run: the others are reported too, and what is sound is still
  // packed.
  EXPECT_EQ(assets.LoadText("Good"), "still packed");
}

TEST_F(ContentTest, RepacksOnlyWhatChangedAndAlwaysToTheSameBytes) {
  ASSERT_EQ(Pack({{"content/A.txt", "a"},
                  {"content/B.txt", "b"},
                  {"content/Old/C.txt", "c"},
                  {"content/D.sound", "voice hiss synth 0.1 whitenoise\nhiss 1 0 C4"},
                  {"content/E.xml", "<A b='icon:bell'/>"}}),
            "");
  // Taken between the two packs, to show that the second leaves the bundle of the unchanged file
  // alone.
  const auto written = fs::last_write_time(Packed("AssetBundle/Android/a"));
  // A removed source must take its bundle with it, which the full list of bundles below confirms.
  fs::remove(project.Path() / "content/Old/C.txt");
  ASSERT_EQ(Pack({{"content/B.txt", "changed"}}), "");

  EXPECT_EQ(fs::last_write_time(Packed("AssetBundle/Android/a")), written);
  EXPECT_EQ(assets.LoadText("B"), "changed");
  EXPECT_THAT(assets.AllBundles(), testing::ElementsAre("a", "art/emoji", "art/icon", "b", "d", "e"));
  // The copy laid out for the update server holds the same bytes as the one built into the app.
  EXPECT_EQ(Slurp(Packed("store/client_source/Android/1.2.0/Common/b")), Slurp(Packed("AssetBundle/Android/b")));

  // The same sources go to a new folder with a cache of its own, so everything is built anew.
  // Bundle.txt must come out the same as after the incremental pack.
  ASSERT_EQ(Pack({}, "fresh"), "");
  EXPECT_EQ(Slurp(project.Path() / "fresh/AssetBundle/Android/Bundle.txt"),
            Slurp(Packed("AssetBundle/Android/Bundle.txt")));
}

TEST_F(ContentTest, AnUpdatedCopyWinsOnceReloadedAndADamagedOneIsNamed) {
  // The update is packed first, to a folder of its own. The next Pack overwrites A.txt, so `out`
  // holds the built-in text and `update` the new one.
  ASSERT_EQ(Pack({{"content/A.txt", "updated"}}, "update"), "");
  ASSERT_EQ(Pack({{"content/A.txt", "built in"}, {"content/B.txt", "b"}}), "");
  const fs::path updates = data.Path() / "updates";
  // The folder of updates comes first and so takes precedence. It doesn't exist yet, which must do
  // no harm: the built-in copy is found.
  assets.SetFolders({updates, Packed("AssetBundle/Android")});
  EXPECT_EQ(assets.LoadText("A"), "built in");

  fs::copy(project.Path() / "update/AssetBundle/Android", updates, fs::copy_options::recursive);
  // The update has no bundle for B, so this damaged file is the only one there. It still hides the
  // intact built-in copy: the load fails and names the file instead of falling back.
  std::ofstream(updates / "b") << "not a zip";
  assets.Reload();
  EXPECT_EQ(assets.LoadText("A"), "updated");
  EXPECT_THAT([&] { assets.LoadText("B"); }, ThrowsMessage<std::runtime_error>(HasSubstr("updates/b")));
  // Seen from the folder of updates this path leads to a file that is there, yet a name that
  // climbs out of the folder opens nothing.
  EXPECT_FALSE(assets.OpenBundle("../updates/a"));
}

}  // namespace
