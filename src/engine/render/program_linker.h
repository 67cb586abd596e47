#pragma once

#include <filesystem>
#include <string>

/// Links shader programs, and keeps what the driver made of each in a folder of files, so that later launches link
/// from those and compile nothing. Compiling even one shader makes the driver build its compiler's library of
/// functions, 7 MB that it keeps until `ReleaseCompiler`, and costs milliseconds a shader, though its own cache has the
/// result. Links in the current context.
class ProgramLinker {
 public:
  /// With an empty folder, nothing is kept.
  explicit ProgramLinker(std::filesystem::path folder);

  /// A program, linked and in use. Throws `DisplayError` if the driver refuses the sources.
  unsigned Link(const std::string& vertexSource, const std::string& fragmentSource);
  /// Lets the driver free its compiler, and gives what it held back to the system, if a shader was compiled since the
  /// last call. A later compile builds it again, so this is for once a frame's programs are all linked, not after each
  /// link.
  void ReleaseCompiler();

 private:
  /// The program kept in the file, or 0 if there is none that this driver takes.
  unsigned Load(const std::filesystem::path& file) const;
  void Keep(unsigned program, const std::filesystem::path& file) const;

  std::filesystem::path folder;
  /// Which driver it is, once a program is linked: a program kept by another is of no use.
  std::string driver;
  bool hasCompiled = false;
};
