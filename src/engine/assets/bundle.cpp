#include "engine/assets/bundle.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/zip.h"
#include "engine/media/audio.h"
#include "engine/media/picture_size.h"
#include "engine/render/sprite.h"
#include "engine/text/strings.h"

namespace {

// Entries that begin with a dot are the packer's notes, and no assets.
constexpr const char* kSourceEntry = ".source";
constexpr const char* kBorderEntry = ".border-";

}  // namespace

struct Bundle::Contents {
  explicit Contents(const std::filesystem::path& file)
      : file(file), zip(std::make_shared<const ZipArchive>(std::make_unique<const MappedFile>(file), file)) {}

  const std::string& EntryOf(const std::string& name) const {
    const auto found = entries.find(ToLower(name));
    if (found == entries.end()) throw std::runtime_error(file.string() + ": there is no " + name);
    return found->second;
  }

  std::filesystem::path file;
  /// Mapped, because the app keeps more bundles open than it may files, and uses few of the assets of each. Shared
  /// with the sprites, which read their pictures from it again whenever they are decoded.
  std::shared_ptr<const ZipArchive> zip;
  /// Each asset's name in the zip.
  std::map<std::string, std::string> entries;
  std::map<std::string, SpritePtr> sprites;
  std::map<std::string, AudioClipPtr> clips;
};

Bundle::Bundle(const std::filesystem::path& file) : contents(std::make_unique<Contents>(file)) {
  for (const std::string& entry : contents->zip->Entries()) {
    if (!entry.starts_with('.')) contents->entries[ToLower(entry.substr(0, entry.rfind('.')))] = entry;
  }
}

Bundle::~Bundle() = default;

const std::filesystem::path& Bundle::File() const { return contents->file; }

std::vector<std::string> Bundle::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : contents->entries) names.push_back(name);
  return names;
}

bool Bundle::Contains(const std::string& name) const { return contents->entries.contains(ToLower(name)); }

std::string Bundle::Format(const std::string& name) const {
  const std::string& entry = contents->EntryOf(name);
  return entry.substr(entry.rfind('.') + 1);
}

std::string Bundle::Source() const {
  return contents->zip->Contains(kSourceEntry) ? contents->zip->Read(kSourceEntry) : File().string();
}

std::string Bundle::Read(const std::string& name) const { return contents->zip->Read(contents->EntryOf(name)); }

SpritePtr Bundle::FindSprite(const std::string& name) {
  const std::string key = ToLower(name);
  if (const auto kept = contents->sprites.find(key); kept != contents->sprites.end()) return kept->second;
  if (!Contains(key) || Format(key) != "png") return nullptr;

  Insets border;
  if (contents->zip->Contains(kBorderEntry + key)) {
    const auto sides = nlohmann::json::parse(contents->zip->Read(kBorderEntry + key)).get<std::array<float, 4>>();
    border = {sides[0], sides[1], sides[2], sides[3]};
  }
  const std::string what = File().string() + ": " + key;
  // Laying a sprite out needs only its size, from the start of its header: nothing more is unpacked or decoded until
  // it is drawn.
  constexpr size_t kPngHeaderBytes = 24;
  const std::optional<PictureHeader> header =
      ReadPictureHeader(contents->zip->ReadStart(contents->EntryOf(key), kPngHeaderBytes));
  if (!header || header->format != PictureFormat::Png) throw std::runtime_error(what + " is not a picture");
  const auto decode = [zip = contents->zip, entry = contents->EntryOf(key), what] {
    return Picture::Decode(zip->Read(entry), what);
  };
  return contents->sprites[key] = std::make_shared<Sprite>(key, Vec2(header->width, header->height), border, decode);
}

std::vector<SpritePtr> Bundle::Sprites() {
  std::vector<SpritePtr> all;
  for (const std::string& name : Names()) {
    if (SpritePtr sprite = FindSprite(name)) all.push_back(std::move(sprite));
  }
  return all;
}

AudioClipPtr Bundle::FindAudio(const std::string& name) {
  if (!Contains(name)) return nullptr;
  AudioClipPtr& clip = contents->clips[ToLower(name)];
  if (!clip) clip = std::make_shared<AudioClip>(name, Read(name));
  return clip;
}
