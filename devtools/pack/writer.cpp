/*
 * Compares the plan with the ledger of the last run and remakes only the outputs that differ or
 * are missing. Slow assets are first rendered into a cache, then outputs are put together from it,
 * both by several threads. Files of the bundle folder also appear under the store's path for this
 * version. The manifest and the new ledger are written from the entries gathered on the way.
 */
#include "devtools/pack/writer.h"

#include <fmt/format.h>
#include <zip.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "devtools/pack/tables.h"

namespace pack {
namespace {

constexpr const char* kLedgerFile = ".packed.json";
constexpr const char* kManifestFile = "Bundle.txt";

// Text shrinks well; other entries are stored as they are, since media such as MP3 is already
// compressed.
bool IsWorthDeflating(const fs::path& name) {
  return name.extension() == ".xml" || name.extension() == ".json" || name.extension() == ".txt";
}

/// Brings the packed folder up to date. A ledger in it remembers what each file was made from.
class Writer {
 public:
  // The last part of the version becomes 0: "1.2.3" gives
  // store/client_source/Android/1.2.0/Common/. A version without a dot is kept whole, so "7" gives
  // 7.0.
  Writer(Plan& plan, const Destination& destination)
      : plan(plan),
        destination(destination),
        storeFolder("store/client_source/Android/" + destination.version.substr(0, destination.version.rfind('.')) +
                    ".0/Common/") {}

  // The steps depend on this order: the ledger must exist before it is read, the cache must be
  // filled before outputs draw on it, and the manifest needs the entries that the workers add.
  void Run() {
    ClaimFolder();
    const std::vector<std::string> stale = ReadLedger();
    RemoveObsoleteFiles();
    FillCache(stale);
    InParallel(stale, [&](const std::string& path) { WriteOutput(path); });
    WriteManifest();
    WriteIfChanged(kLedgerFile, ledger.dump());
  }

 private:
  /// Whatever the plan does not name is removed, so the folder must be the packer's own.
  void ClaimFolder() const {
    if (fs::exists(destination.folder / kLedgerFile)) return;
    if (!FilesBelow(destination.folder).empty()) throw std::runtime_error("this folder holds other files");
    // The empty ledger marks the folder at once, so a run that breaks off halfway does not make
    // the next one refuse the folder.
    WriteFile(destination.folder / kLedgerFile, "{}");
  }

  /// Keeps the entries that still hold, and returns the outputs that have none.
  std::vector<std::string> ReadLedger() {
    // A damaged ledger does not throw here: it parses to a value that contains no path, so every
    // output counts as stale.
    const nlohmann::json old = nlohmann::json::parse(ReadFile(destination.folder / kLedgerFile), nullptr, false);
    std::vector<std::string> stale;
    for (const auto& [path, output] : plan.outputs) {
      // An entry holds if the packer and the output's inputs are the same and the file is still
      // there under both its paths.
      if (old.contains(path) && old[path]["from"] == packerHash + FingerprintOf(output) && IsInPlace(path)) {
        ledger[path] = old[path];
      } else {
        stale.push_back(path);
      }
    }
    return stale;
  }

  /// Where the object store serves a file of the bundle folder; any other path is returned as it is.
  std::string InStore(const std::string& path) const {
    return path.starts_with(Plan::kBundleFolder) ? storeFolder + path.substr(strlen(Plan::kBundleFolder)) : path;
  }

  bool IsInPlace(const std::string& path) const {
    return fs::exists(destination.folder / path) && fs::exists(destination.folder / InStore(path));
  }

  void RemoveObsoleteFiles() const {
    // The plan does not name the ledger and the manifest, so they are added by hand, or they would
    // be removed below.
    std::set<std::string> wanted = {kLedgerFile, manifestPath, InStore(manifestPath)};
    for (const auto& [path, output] : plan.outputs) wanted.insert({path, InStore(path)});
    for (const fs::path& file : FilesBelow(destination.folder)) {
      if (wanted.contains(file.lexically_relative(destination.folder))) continue;
      std::error_code notEmpty;
      // Climbs from the removed file through the folders it leaves empty. Removing a folder that
      // still holds something fails without throwing, which ends the loop, and the packed folder
      // itself is kept.
      for (fs::path gone = file; gone != destination.folder && fs::remove(gone, notEmpty);) gone = gone.parent_path();
    }
  }

  // The name of the asset counts only by its extension, so assets with the same fingerprint and
  // extension share one file.
  fs::path CacheFile(const Asset& asset) const {
    return destination.cache / Sha256(packerHash + asset.fingerprint + fs::path(asset.name).extension().string());
  }

  /// Renders asset by asset, because one bundle may hold most of the work.
  void FillCache(const std::vector<std::string>& stale) {
    std::map<std::string, const Asset*> missing;
    std::vector<std::string> files;
    for (const std::string& path : stale) {
      for (const Asset& asset : plan.outputs.at(path).assets) {
        if (!asset.isCached) continue;
        const fs::path file = CacheFile(asset);
        // Assets that share a cache file are listed once, so no two workers render the same one.
        if (!fs::exists(file) && missing.emplace(file, &asset).second) files.push_back(file);
      }
    }
    InParallel(files, [&](const std::string& file) {
      const Asset& asset = *missing.at(file);
      // This inner Try is given the asset's own place, where InParallel knows only the path of the
      // cache file.
      plan.Try(asset.place, [&] { WriteFile(file, asset.make()); });
    });
  }

  void WriteOutput(const std::string& path) {
    const Output& output = plan.outputs.at(path);
    const auto failed = [&](const Asset& asset) { return asset.isCached && !fs::exists(CacheFile(asset)); };
    // An output with an asset that could not be rendered is skipped and gets no ledger entry. It
    // is therefore left out of the manifest and is stale again in the next run.
    if (std::ranges::any_of(output.assets, failed)) return;

    const fs::path file = destination.folder / path;
    if (output.isZip) {
      WriteZip(file, output.assets);
    } else {
      // Without a zip there is room for one asset only, so the first is the whole file.
      WriteFile(file, BytesOf(output.assets.front()));
    }
    if (const fs::path served = destination.folder / InStore(path); served != file) {
      fs::create_directories(served.parent_path());
      // A hard link cannot replace an existing name, so the old one goes first. Both names then
      // share the same bytes on disk.
      fs::remove(served);
      fs::create_hard_link(file, served);
    }
    const std::string bytes = ReadFile(file);
    nlohmann::json entry = {{"from", packerHash + FingerprintOf(output)}, {"md5", Md5(bytes)}, {"size", bytes.size()}};
    // Workers share the ledger, so only this insertion is locked; reading and hashing are done
    // before it.
    const std::lock_guard lock(mutex);
    ledger[path] = std::move(entry);
  }

  std::string BytesOf(const Asset& asset) const { return asset.isCached ? ReadFile(CacheFile(asset)) : asset.make(); }

  void WriteZip(const fs::path& file, const std::vector<Asset>& assets) const {
    // Every entry is dated 1 January 1980, so that the same input gives the same bytes.
    constexpr zip_uint16_t kDosEpoch = 1 << 5 | 1;
    // The archive keeps pointers to these bytes and reads them in zip_close, so they must stay
    // alive and unmoved until then.
    std::deque<std::string> contents;
    for (const Asset& asset : assets) contents.push_back(BytesOf(asset));

    // The archive is made in memory and written as any other output, which leaves the old file whole until the new
    // one is complete.
    // Now and then, under load, libzip (1.7) calls a fresh buffer of its own read-only; a second buffer is taken.
    constexpr int kTries = 3;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = nullptr;
    zip_t* zip = nullptr;
    for (int attempt = 0; attempt < kTries && !zip; ++attempt) {
      // A failed open leaves the buffer with the caller, so it is freed before another is made.
      if (buffer) zip_source_free(buffer);
      zip_error_fini(&error);
      zip_error_init(&error);
      buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
      zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    }
    if (!zip) {
      const std::string message = fmt::format("cannot create the zip: {}", zip_error_strerror(&error));
      zip_error_fini(&error);
      if (buffer) zip_source_free(buffer);
      throw std::runtime_error(message);
    }
    zip_error_fini(&error);
    // Closing the archive gives up its reference to the buffer. This second one keeps the buffer
    // alive to be read back, and is freed on each way out below.
    zip_source_keep(buffer);
    for (size_t i = 0; i < assets.size(); ++i) {
      zip_source_t* source = zip_source_buffer(zip, contents[i].data(), contents[i].size(), false);
      zip_file_add(zip, assets[i].name.c_str(), source, ZIP_FL_ENC_UTF_8);
      zip_file_set_dostime(zip, i, 0, kDosEpoch, 0);
      zip_set_file_compression(zip, i, IsWorthDeflating(assets[i].name) ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // A failed close leaves the archive open, so it has to be discarded as well.
    if (zip_close(zip) != 0) {
      const std::string why = zip_strerror(zip);
      zip_discard(zip);
      zip_source_free(buffer);
      throw std::runtime_error(why);
    }
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
      // The position at the end is the size. A short read empties the bytes, so it ends in the
      // same error as an empty archive.
      zip_source_seek(buffer, 0, SEEK_END);
      bytes.resize(static_cast<size_t>(std::max<zip_int64_t>(zip_source_tell(buffer), 0)));
      zip_source_seek(buffer, 0, SEEK_SET);
      const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
      zip_source_close(buffer);
      if (read != static_cast<zip_int64_t>(bytes.size())) bytes.clear();
    }
    zip_source_free(buffer);
    if (bytes.empty()) throw std::runtime_error("cannot read back the zip");
    WriteFile(file, bytes);
  }

  // Lists what the ledger holds, sorted by path, so the same outputs give the same text. Paths are
  // given relative to the bundle folder.
  void WriteManifest() const {
    Json files = Json::array();
    for (const auto& [path, entry] : ledger.items()) {
      if (!path.starts_with(Plan::kBundleFolder)) continue;
      files.push_back({{"file", path.substr(strlen(Plan::kBundleFolder))},
                       {"md5", entry["md5"].get<std::string>()},
                       {"fileLength", entry["size"].get<size_t>()}});
    }
    const std::string manifest = Json{{"version", destination.version}, {"files", files}}.dump(1);
    WriteIfChanged(manifestPath, manifest);
    WriteIfChanged(InStore(manifestPath), manifest);
  }

  // A file that already holds this text is left untouched.
  void WriteIfChanged(const std::string& path, const std::string& text) const {
    const fs::path file = destination.folder / path;
    if (!fs::exists(file) || ReadFile(file) != text) WriteFile(file, text);
  }

  // Each worker takes the next index from a shared counter, so a path is worked on once and a slow
  // one does not hold up the rest. The threads are joined as the vector is destroyed, so all work
  // is done on return.
  void InParallel(const std::vector<std::string>& paths, const std::function<void(const std::string&)>& work) {
    std::atomic<size_t> next = 0;
    const auto takeTurns = [&] {
      for (size_t i; (i = next++) < paths.size();) plan.Try(paths[i], [&] { work(paths[i]); });
    };
    std::vector<std::jthread> workers(std::min<size_t>(paths.size(), std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) worker = std::jthread(takeTurns);
  }

  Plan& plan;
  const Destination& destination;
  const std::string storeFolder;
  const std::string manifestPath = std::string(Plan::kBundleFolder) + kManifestFile;
  /// A changed packer may make other bytes from the same input.
  const std::string packerHash = Md5(ReadFile("/proc/self/exe"));
  // From each output's path to its "from", "md5" and "size"; it starts empty and takes in only
  // entries that still hold or were just written.
  nlohmann::json ledger = nlohmann::json::object();
  std::mutex mutex;
};

}  // namespace

void Write(Plan& plan, const Destination& destination) {
  // Held until Run is over, and taken before the writer looks at the folder.
  const FolderLock lock(destination.folder);
  Writer(plan, destination).Run();
}

}  // namespace pack
