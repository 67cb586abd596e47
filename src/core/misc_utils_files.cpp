// MiscUtils: pictures and files.

#include <filesystem>

#include "core/misc_utils.h"
#include "engine/io/files.h"
#include "util/log_utils.h"
#include "util/path_utils.h"

namespace fs = std::filesystem;

namespace MiscUtils {

// Both sides round up, so a fractional size never loses a pixel row or column: 10.2 by 7 becomes
// 11 by 7.
Picture SizeTextureBilinear(const Picture& originalTexture, Vec2 size) {
  return originalTexture.Scaled(CeilToInt(size.x), CeilToInt(size.y));
}

Picture ScaleTextureBilinear(const Picture& originalTexture, float scaleFactor) {
  return SizeTextureBilinear(originalTexture, Vec2(originalTexture.Size()) * scaleFactor);
}

// Walks the target's pixels and looks up where each came from, so the turned picture has no holes
// between pixels. The size stays the same, so corners that turn past the edge are cut off.
Picture RotateTexture(const Picture& texture, float eulerAngles) {
  const float sine = std::sin(glm::radians(eulerAngles)), cosine = std::cos(glm::radians(eulerAngles));
  const glm::ivec2 half = texture.Size() / 2;
  Picture turned(texture.Width(), texture.Height());
  for (int y = 0; y < turned.Height(); ++y) {
    for (int x = 0; x < turned.Width(); ++x) {
      const Vec2 offset = glm::ivec2(x, y) - half;
      const glm::ivec2 source =
          Vec2(half) + Vec2(cosine * offset.x - sine * offset.y, sine * offset.x + cosine * offset.y);
      // Clamping changes a position only when it lies outside, so equality means inside. Other
      // target pixels are left as the new picture began.
      if (glm::clamp(source, glm::ivec2(0), texture.Size() - 1) == source)
        turned.At(x, y) = texture.At(source.x, source.y);
    }
  }
  return turned;
}

SpritePtr TextureToSprite(const TexturePtr& texture) { return texture ? std::make_shared<Sprite>(texture) : nullptr; }

// Only a `std::system_error` becomes false; another exception still reaches the caller.
bool CreateBytesFile(const std::string& filePath, std::string_view bytes) try {
  Files::Write(filePath, bytes);
  return true;
} catch (const std::system_error& error) {
  LogUtils::Log(std::string("创建文件失败：") + error.what());
  return false;
}

void CopyDirectory(const std::string& sourceDirectoryPath, const std::string& targetDirectoryPath, bool isDeleteExist,
                   bool isReplace, const std::string& searchPattern) {
  // This runs before the source is listed, so the source must not lie within the target.
  if (isReplace) fs::remove_all(targetDirectoryPath);
  for (const fs::path file : GetFileInfoFromFolder(sourceDirectoryPath, true, searchPattern)) {
    // The path below the source is kept: `a/b/c.png` copied from `a` to `t` lands at `t/b/c.png`.
    const fs::path target = targetDirectoryPath / file.lexically_relative(sourceDirectoryPath);
    fs::create_directories(target.parent_path());
    // One of the two options is needed, as a plain `copy_file` fails on a target that exists.
    fs::copy_file(file, target, isDeleteExist ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing);
  }
}

std::vector<std::string> GetFileInfoFromFolder(const std::string& folderPath, bool isRecursive,
                                               const std::string& searchPattern) {
  auto files = PathUtils::GetFilesInDirectory(folderPath, searchPattern, isRecursive);
  std::erase_if(files, [](const std::string& file) { return file.ends_with(".DS_Store") || file.ends_with(".meta"); });
  return files;
}

}  // namespace MiscUtils
