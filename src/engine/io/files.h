#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// Whole files. Errors are exceptions that name the file.
namespace Files {

std::string Read(const std::filesystem::path& file);
/// Nothing if it is missing or cannot be read.
std::optional<std::string> TryRead(const std::filesystem::path& file);
/// Makes the folder, and replaces the file in one step: a kill or a full disk leaves the old one whole.
/// A private file can be read by its owner alone.
void Write(const std::filesystem::path& file, std::string_view bytes, bool isPrivate = false);

/// `folder`/`relative`, for a path that comes from outside; throws if it is empty, absolute, or has a ".." in it.
std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view relative);

}  // namespace Files
