#include "devtools/pack/sources.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <cstring>

#include "devtools/pack/epub.h"
#include "devtools/pack/sounds.h"
#include "devtools/pack/speech.h"

namespace pack {
namespace {

constexpr const char* kContent = "content";
constexpr const char* kSharedTables = "CommonResources/Config";
constexpr const char* kSlides = "devtools/speech/slides.mjs";
/// Where the games' icons and pictures are packed, from each game's description.
constexpr const char* kGamePictures = "content/CommonResources/Sprite/GameDisPlay";

/// A game's tables, by the end of their names, and the keys of its description that hold them.
constexpr std::pair<const char*, const char*> kGameTables[] = {
    {"TopSetting", "top"}, {"LevelConfig", "levels"}, {"ComboConfig", "combos"}, {"RoundConfig", "rounds"}};
/// The tables that only some games have, packed where their descriptions hold them.
constexpr std::pair<const char*, const char*> kOptionalGameTables[] = {{"MapConfig", "maps"}};
/// The tables that all games share, and the keys that hold each game's rows of them.
constexpr std::pair<const char*, const char*> kGameRows[] = {
    {"trainmedal", "medals"}, {"gameorderconfig", "order"}, {"gameconfig", "config"}, {"languageconfig", "texts"}};

/// Where a source's bundle goes: its path below content/, with no extensions.
fs::path BundlePath(const fs::path& source) {
  const std::string name = source.filename();
  return (source.parent_path() / name.substr(0, name.find('.'))).lexically_relative(kContent);
}

fs::path StoreFolder(const fs::path& source) {
  return ("store" / source.parent_path().lexically_relative("content/Store")).lexically_normal();
}

/// Sorts the files of content/ into their kinds. To add a kind, add a line to `kKinds` and the method that it names.
class SourceReader {
 public:
  SourceReader(Plan& plan, Art& art) : plan(plan), art(art) {}

  void Run() {
    for (const fs::path& file : FilesBelow(kContent)) plan.Try(file, [&] { Read(file); });
    for (const fs::path& file : FilesBelow("src")) {
      // A test beside its code draws no art of the app's.
      if (!file.stem().string().ends_with("_test")) art.FindReferences(ReadFile(file), file);
    }
    for (auto& [folder, assets] : folderBundles)
      plan.Try(folder, [&] { plan.AddBundle(BundlePath(folder), folder, assets); });
    for (const auto& [name, table] : mergedTables) {
      if (table.IsEmpty()) continue;
      plan.Try(name, [&] { AddTable(fs::path(kSharedTables) / name, table.FirstSource(), table.Rows()); });
    }
    art.AddSharedBundles(plan);
    AddFonts();
  }

 private:
  struct Kind {
    const char* pattern;
    void (SourceReader::*read)(const fs::path& file);
  };

  void Read(const fs::path& file) {
    // The first match counts; * also matches slashes.
    static constexpr Kind kKinds[] = {
        {"content/UIResources/Game/Game*/_game.lua", &SourceReader::Game},
        {"content/UIResources/Game/Game*/Lesson/*.xml", &SourceReader::Lesson},
        {"content/UIResources/Game/Game*/Demo.mp4", &SourceReader::GameDemo},
        {"*/[_.]*", nullptr},
        {"*.rows.json", &SourceReader::Rows},
        {"*.rows.lua", &SourceReader::Rows},
        {"content/Text/*.json", &SourceReader::Texts},
        {"*.texts.json", &SourceReader::Texts},
        {"content/Kit/*", &SourceReader::FolderMember},
        {"*.bundle/*", &SourceReader::FolderMember},
        {"content/Server/*", &SourceReader::ServerTable},
        {"content/Store/*sprites.[jl]*", &SourceReader::StorePictureList},
        {"content/Store/*.books.lua", &SourceReader::StoreBooks},
        {"content/Store/*.svg", &SourceReader::StorePicture},
        {"content/Store/*.sound", &SourceReader::StoreSound},
        {"content/Store/*.speech", &SourceReader::StoreSpeech},
        {"content/Store/*.speech.lua", &SourceReader::StoreSpeechList},
        {"content/Store/*", &SourceReader::StoreFile},
        {"*/Sprite/*/*sprites.[jl]*", &SourceReader::SpriteList},
        {"*/Sprite/*/*.svg", &SourceReader::SpriteDrawing},
        {"*.bundles.json", &SourceReader::Descriptions},
        {"*.json", &SourceReader::Table},
        {"*.table.lua", &SourceReader::Table},
        {"*.sound", &SourceReader::Sound},
        {"*.speech", &SourceReader::Speech},
        {"*.xml", &SourceReader::Single},
        {"*.txt", &SourceReader::Single},
        {"*.mp4", &SourceReader::Single},
    };
    const auto kind = std::ranges::find_if(kKinds, [&](const Kind& k) { return !fnmatch(k.pattern, file.c_str(), 0); });
    if (kind == std::end(kKinds)) throw ContentError(file, "no kind of content looks like this; see docs/content.md");
    if (kind->read) (this->*kind->read)(file);
  }

  void Single(const fs::path& file) { plan.AddBundle(BundlePath(file), file, {AsItIs(file)}); }

  /// A game's description: its tables, its rows of the shared ones, and its icon and pictures, packed where they
  /// would be from files of their own.
  void Game(const fs::path& file) {
    const Json game = ReadData(file);
    const fs::path folder = BundlePath(file).parent_path();
    const std::string name = folder.filename();
    // Art is looked for in the tables, as in any table; the pictures draw their own.
    const auto table = [&](const char* key) -> const Json& {
      art.FindReferences(game.at(key).dump(), file);
      return game.at(key);
    };
    for (const auto& [kind, key] : kGameTables) AddTable(folder / "Config" / (name + kind), file, table(key));
    for (const auto& [kind, key] : kOptionalGameTables) {
      if (game.contains(key)) AddTable(folder / "Config" / (name + kind), file, table(key));
    }
    for (const auto& [shared, key] : kGameRows) mergedTables[shared].AddRows(table(key), file);
    for (const auto& [picture, entry] : game.at("sprites").items()) {
      if (picture.starts_with("GameIcon_")) ClaimIcon(entry, name, file);
      folderBundles[kGamePictures].push_back(art.FromEntry(picture, entry, file));
    }
  }

  /// A game's lesson, packed with the other lessons: Game8/Lesson/Teaching8.xml as Teaching/Teaching8/Prefab/Teaching8.
  void Lesson(const fs::path& file) {
    const std::string name = file.stem();
    plan.AddBundle(fs::path("UIResources/Teaching") / name / "Prefab" / name, file, {AsItIs(file)});
  }
  /// A game's demonstration, which its detail screen plays from the store: Game8/Demo.mp4 as media/game_demo/8.mp4.
  void GameDemo(const fs::path& file) {
    const std::string game = file.parent_path().filename();
    plan.AddFile("store/media/game_demo", file, Asset::Ready(game.substr(4) + ".mp4", ReadFile(file)));
  }
  void Sound(const fs::path& file) {
    plan.AddBundle(BundlePath(file), file, {SoundFromRecipe(file, SoundFormat::Flac)});
  }
  void Speech(const fs::path& file) {
    plan.AddBundle(BundlePath(file), file, {Spoken(file.stem().string() + ".mp3", ReadFile(file), file)});
  }
  void Table(const fs::path& file) { AddTable(BundlePath(file), file, Data(file)); }
  void ServerTable(const fs::path& file) { plan.AddFile("tables", file, JsonAsset(BundlePath(file), Data(file))); }
  void Rows(const fs::path& file) { mergedTables[Lower(BundlePath(file).filename())].AddRows(Data(file), file); }
  void Texts(const fs::path& file) { mergedTables["languageconfig"].AddTexts(Data(file), file); }

  void Descriptions(const fs::path& file) {
    const Json descriptions = Data(file);
    for (const auto& [name, description] : descriptions.items()) {
      plan.AddBundle(BundlePath(file).parent_path() / name, file, {JsonAsset(name, description)});
    }
  }

  void FolderMember(const fs::path& file) { folderBundles[file.parent_path()].push_back(AsItIs(file)); }
  void SpriteDrawing(const fs::path& file) { folderBundles[file.parent_path()].push_back(art.FromSvg(file)); }

  void SpriteList(const fs::path& file) {
    std::vector<Asset>& assets = folderBundles[file.parent_path()];
    const Json list = ReadData(file);
    const std::string sheet = file.parent_path().filename();
    for (const auto& [name, entry] : list.items()) {
      for (const auto& [iconSheet, prefix] : kActivityIcons) {
        if (sheet == iconSheet && name.starts_with(prefix) &&
            name.find_first_not_of("0123456789", std::strlen(prefix)) == std::string::npos)
          ClaimIcon(entry, name, file);
      }
      assets.push_back(art.FromEntry(name, entry, file));
      if (!entry.contains("border")) continue;
      const Json& given = entry["border"];
      const auto border = (given.is_array() ? given : Json(4, given)).get<std::array<float, 4>>();
      assets.push_back(Asset::Ready(".border-" + name, Json(border).dump()));
    }
  }

  void StoreFile(const fs::path& file) {
    plan.AddFile(StoreFolder(file), file, Asset::Ready(file.filename(), ReadFile(file)));
  }
  void StorePicture(const fs::path& file) { plan.AddFile(StoreFolder(file), file, art.FromSvg(file)); }
  void StoreSound(const fs::path& file) {
    plan.AddFile(StoreFolder(file), file, SoundFromRecipe(file, SoundFormat::Mp3));
  }

  /// Mandarin text, spoken by the synthetic voice of devtools/speech.
  void StoreSpeech(const fs::path& file) {
    plan.AddFile(StoreFolder(file), file, Spoken(file.stem().string() + ".mp3", ReadFile(file), file));
  }

  /// Many recordings, each made into the file that it is listed under: a text is spoken into an MP3, and a slide show
  /// ({title, light, deep, pause, slides = {{heading, text}}}) is narrated into an MP4.
  void StoreSpeechList(const fs::path& file) {
    const Json list = Data(file);
    for (const auto& [name, recording] : list.items()) {
      const fs::path path = name;
      const fs::path folder = StoreFolder(file) / path.parent_path();
      if (path.extension() == ".mp3" && recording.is_string()) {
        plan.AddFile(folder, file, Spoken(path.filename(), recording.get<std::string>(), file));
      } else if (path.extension() == ".mp4" && recording.is_object()) {
        const std::string show = recording.dump();
        plan.AddFile(folder, file,
                     Asset::Rendered(path.filename(), VoiceVersion() + ReadFile(kSlides) + show, file,
                                     [show] { return RunProgram({"node", kSlides}, show); }));
      } else {
        throw ContentError(file, name + " is neither a text for an .mp3 nor a slide show for an .mp4");
      }
    }
  }

  void StorePictureList(const fs::path& file) {
    const Json list = ReadData(file);
    for (const auto& [name, entry] : list.items())
      plan.AddFile(StoreFolder(file), file, art.FromEntry(name, entry, file));
  }

  void StoreBooks(const fs::path& file) {
    for (const Json& book : ReadData(file)) {
      const fs::path name = book.at("file").get<std::string>();
      if (name.extension() == ".epub") {
        plan.Add(StoreFolder(file) / name, {file, EpubMembers(book), true});
      } else {
        plan.AddFile(StoreFolder(file), file, Asset::Ready(name, book.at("text")));
      }
    }
  }

  void AddTable(const fs::path& bundle, const fs::path& source, const Json& rows) {
    const Asset table = JsonAsset(bundle, rows);
    plan.AddBundle(bundle, source, {table});
    plan.AddFile("tables", source, table);
  }

  void AddFonts() {
    constexpr std::pair<const char*, int> kWeights[] = {{"regular", 500}, {"bold", 700}};
    for (const auto& [name, weight] : kWeights) {
      const fs::path file =
          fmt::format("node_modules/@fontsource/barlow-condensed/files/barlow-condensed-latin-{}-normal.woff", weight);
      plan.Try(file, [&] {
        plan.AddFile("fonts", file, Asset::Ready(fmt::format("barlow-condensed-{}.woff", name), ReadFile(file)));
      });
    }
  }

  Asset AsItIs(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    if (file.extension() == ".xml") CheckXml(bytes, file);
    if (file.extension() != ".mp4") art.FindReferences(bytes, file);
    return Asset::Ready(file.filename(), bytes);
  }

  /// Art is looked for in what a description returns, so that it may compute the names.
  Json Data(const fs::path& file) {
    Json data = ReadData(file);
    art.FindReferences(file.extension() == ".lua" ? data.dump() : ReadFile(file), file);
    return data;
  }

  static Asset Spoken(const fs::path& name, const std::string& text, const fs::path& source) {
    return Asset::Rendered(name, VoiceVersion() + text, source, [text] { return SpeechOf(text); });
  }

  static Asset JsonAsset(const fs::path& bundle, const Json& data) {
    return Asset::Ready(Lower(bundle.filename()) + ".json", data.dump());
  }

  Plan& plan;
  Art& art;
  std::map<fs::path, std::vector<Asset>> folderBundles;
  std::map<std::string, MergedTable> mergedTables;
  /// The games, the tools and the reading modes stand side by side on the plan tab, each known by its icon, so no
  /// two may have the same.
  void ClaimIcon(const Json& entry, const std::string& owner, const fs::path& file) {
    const auto [held, isNew] = activityIcons.emplace(entry.dump(), owner);
    if (!isNew) throw ContentError(file, fmt::format("{} has the icon of {}: each has its own", owner, held->second));
  }
  /// The sheets that hold the icons of tools and reading modes, and the names of those icons before their ids.
  static constexpr std::pair<const char*, const char*> kActivityIcons[] = {{"ToolDisPlay", "tool"},
                                                                           {"ReaderDisPlay", "reader_"}};

  /// Whose icon each is.
  std::map<std::string, std::string> activityIcons;
};

}  // namespace

void ReadSources(Plan& plan, Art& art) { SourceReader(plan, art).Run(); }

}  // namespace pack
