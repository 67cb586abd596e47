#pragma once

#include <zip.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

/// Writes a zip of these entries, by name, over whatever the file held.
inline void WriteZip(const std::filesystem::path& file, const std::map<std::string, std::string>& entries) {
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (!zip) throw std::runtime_error(file.string() + " cannot be written");
  for (const auto& [name, bytes] : entries)
    zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), false), ZIP_FL_ENC_UTF_8);
  if (zip_close(zip) != 0) throw std::runtime_error(file.string() + " could not be written");
}
