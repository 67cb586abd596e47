#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AudioClip;
class Sprite;
using AudioClipPtr = std::shared_ptr<AudioClip>;
using SpritePtr = std::shared_ptr<Sprite>;

/// A zip of named assets, as the packer writes it. Names ignore case and have no extension. Every error names the file.
class Bundle {
 public:
  /// Throws if the file is not a bundle.
  explicit Bundle(const std::filesystem::path& file);
  ~Bundle();

  const std::filesystem::path& File() const;
  /// The assets, sorted.
  std::vector<std::string> Names() const;
  bool Contains(const std::string& name) const;
  /// What kind of file the asset is: "xml", "json", "png", "flac" and so on. Throws if it is missing.
  std::string Format(const std::string& name) const;
  /// The file under content/ that the bundle was made from, for messages.
  std::string Source() const;

  /// An asset's text or bytes. Throws if it is missing or damaged.
  std::string Read(const std::string& name) const;

  /// Null if there is none of that name; throws if it is damaged. A sprite is decoded once and then shared.
  SpritePtr FindSprite(const std::string& name);
  std::vector<SpritePtr> Sprites();
  AudioClipPtr FindAudio(const std::string& name);

 private:
  struct Contents;
  std::unique_ptr<Contents> contents;
};

using BundlePtr = std::shared_ptr<Bundle>;
