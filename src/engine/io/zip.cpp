#include "engine/io/zip.h"

#include <zip.h>

#include <stdexcept>

#include "engine/io/files.h"

ZipArchive::ZipArchive(std::string bytes, std::string name)
    : bytes(std::move(bytes)), name(std::move(name)), archive(nullptr, zip_discard) {
  Open(this->bytes);
}

ZipArchive::ZipArchive(std::unique_ptr<const MappedFile> file, std::string name)
    : name(std::move(name)), mapped(std::move(file)), archive(nullptr, zip_discard) {
  Open(mapped->Bytes());
  // The library keeps what it needs of the directory; each entry is read again from the file when it is asked for.
  mapped->LetPagesGo();
}

ZipArchive::~ZipArchive() = default;

void ZipArchive::Open(std::string_view data) {
  zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), false, nullptr);
  // The library would take an empty file for an empty zip.
  if (!data.empty()) archive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
  if (archive) return;
  zip_source_free(source);
  Fail("not a zip file");
}

std::vector<std::string> ZipArchive::Entries() const {
  const std::lock_guard lock(reading);
  std::vector<std::string> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    if (const char* entry = zip_get_name(archive.get(), i, 0)) entries.emplace_back(entry);
  }
  return entries;
}

bool ZipArchive::Contains(const std::string& entry) const {
  const std::lock_guard lock(reading);
  return zip_name_locate(archive.get(), entry.c_str(), 0) >= 0;
}

std::string ZipArchive::Read(const std::string& entry, size_t mostBytes) const {
  const std::lock_guard lock(reading);
  if (zip_name_locate(archive.get(), entry.c_str(), 0) < 0) Fail("there is no " + entry);
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen(archive.get(), entry.c_str(), 0), zip_fclose);
  std::string all;
  char piece[1 << 14];
  zip_int64_t count = -1;
  while (in && (count = zip_fread(in.get(), piece, sizeof piece)) > 0) {
    if (all.append(piece, count).size() > mostBytes) Fail(entry + " is too large");
  }
  if (count < 0) Fail(entry + " is damaged");
  if (mapped) mapped->LetPagesGo();
  return all;
}

std::string ZipArchive::ReadStart(const std::string& entry, size_t count) const {
  const std::lock_guard lock(reading);
  if (zip_name_locate(archive.get(), entry.c_str(), 0) < 0) Fail("there is no " + entry);
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen(archive.get(), entry.c_str(), 0), zip_fclose);
  std::string start(count, '\0');
  size_t filled = 0;
  zip_int64_t read = 0;
  while (in && filled < count && (read = zip_fread(in.get(), start.data() + filled, count - filled)) > 0) {
    filled += read;
  }
  if (!in || read < 0) Fail(entry + " is damaged");
  if (mapped) mapped->LetPagesGo();
  start.resize(filled);
  return start;
}

ZipArchive::Pieces::Pieces(const ZipArchive& archive, const std::string& entry, size_t mostBytes)
    : archive(archive), lock(archive.reading), in(nullptr, zip_fclose), entry(entry), mostBytes(mostBytes) {
  if (zip_name_locate(archive.archive.get(), entry.c_str(), 0) < 0) archive.Fail("there is no " + entry);
  in.reset(zip_fopen(archive.archive.get(), entry.c_str(), 0));
  if (!in) archive.Fail(entry + " is damaged");
}

std::string_view ZipArchive::Pieces::Next() {
  constexpr size_t kPieceBytes = 1 << 16;
  piece.resize(kPieceBytes);
  const zip_int64_t count = zip_fread(in.get(), piece.data(), piece.size());
  if (count < 0) archive.Fail(entry + " is damaged");
  if ((unpacked += count) > mostBytes) archive.Fail(entry + " is too large");
  if (archive.mapped) archive.mapped->LetPagesGo();
  return {piece.data(), static_cast<size_t>(count)};
}

ZipArchive::Pieces ZipArchive::ReadInPieces(const std::string& entry, size_t mostBytes) const {
  return Pieces(*this, entry, mostBytes);
}

size_t ZipArchive::ClaimedSize(const std::string& entry) const {
  const std::lock_guard lock(reading);
  zip_stat_t stat;
  if (zip_stat(archive.get(), entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return 0;
  return stat.size;
}

void ZipArchive::Fail(const std::string& why) const { throw std::runtime_error(name + ": " + why); }
