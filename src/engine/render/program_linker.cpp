/*
 * Turns a pair of shader sources into a linked program, taken from a file if the driver accepts
 * what was kept there. Link derives the file's name from the driver and both sources, tries Load,
 * and otherwise compiles, links and hands the result to Keep. A changed source or driver leads to
 * another name, so a stale file is not looked up. A file that cannot be read, used or written
 * costs only a compile, while a refused source throws.
 */
#include "engine/render/program_linker.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/platform/window.h"

namespace {

/// A file's name holds this many characters of its sources' hash.
constexpr size_t kNameLength = 40;

// On failure it frees its own shader and leaves the program for the caller to delete. After
// success, the deletion only marks the shader, which lives on until it is detached or its program
// is deleted.
void AttachShader(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint isCompiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
  if (!isCompiled) {
    char log[1024] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw DisplayError(std::string("The graphics driver refuses the shader: ") + log);
  }
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

/// The shaders, deleted once attached, go with their sources and what the compiler made of them, which a linked
/// program no longer needs.
void DetachShaders(GLuint program) {
  GLuint shaders[2] = {};
  GLsizei count = 0;
  glGetAttachedShaders(program, std::size(shaders), &count, shaders);
  for (GLsizei index = 0; index < count; ++index) glDetachShader(program, shaders[index]);
}

bool IsLinked(GLuint program) {
  GLint isLinked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
  return isLinked == GL_TRUE;
}

// OpenGL gives null when it cannot answer, which a string must not be built from.
std::string DriverString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

}  // namespace

ProgramLinker::ProgramLinker(std::filesystem::path folder) : folder(std::move(folder)) {}

GLuint ProgramLinker::Link(const std::string& vertexSource, const std::string& fragmentSource) {
  std::filesystem::path file;
  if (!folder.empty()) {
    if (driver.empty())
      driver = DriverString(GL_VENDOR) + '\n' + DriverString(GL_RENDERER) + '\n' + DriverString(GL_VERSION);
    // The zero characters keep the pieces apart: without them, the sources "ab" and "c" would hash
    // like "a" and "bc".
    const std::string hash = Crypto::Hex(Crypto::Sha256(driver + '\0' + vertexSource + '\0' + fragmentSource));
    file = folder / hash.substr(0, kNameLength);
    if (const GLuint kept = Load(file)) return kept;
  }
  // Set before compiling, so that a refused shader counts too: the driver's compiler has been at
  // work by then.
  hasCompiled = true;
  const GLuint program = glCreateProgram();
  try {
    AttachShader(program, GL_VERTEX_SHADER, vertexSource);
    AttachShader(program, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (const DisplayError&) {
    glDeleteProgram(program);
    throw;
  }
  // The hint takes effect at the next link, so it has to come before it.
  if (!file.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  DetachShaders(program);
  if (!IsLinked(program)) {
    glDeleteProgram(program);
    throw DisplayError("The graphics driver cannot link the shader");
  }
  if (!file.empty()) Keep(program, file);
  glUseProgram(program);
  return program;
}

GLuint ProgramLinker::Load(const std::filesystem::path& file) const {
  const std::optional<std::string> bytes = Files::TryRead(file);
  GLenum format = 0;
  // A file holds the binary's format, then the binary itself, so one no longer than the format has
  // nothing to load.
  if (!bytes || bytes->size() <= sizeof format) return 0;
  std::memcpy(&format, bytes->data(), sizeof format);
  const GLuint program = glCreateProgram();
  glProgramBinary(program, format, bytes->data() + sizeof format, static_cast<GLsizei>(bytes->size() - sizeof format));
  if (IsLinked(program)) {
    glUseProgram(program);
    return program;
  }
  // Another driver's, or cut short: it is made again, and replaced.
  glDeleteProgram(program);
  while (glGetError() != GL_NO_ERROR) continue;
  // No program is ever named 0, so Link can read it as a miss. The errors were drained first, or a
  // later check would come upon the one from the refused binary.
  return 0;
}

void ProgramLinker::Keep(GLuint program, const std::filesystem::path& file) const {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  GLenum format = 0;
  if (length <= 0) return;
  std::string bytes(sizeof format + length, '\0');
  // The length goes in as the room available and comes back as the bytes written, 0 if the driver
  // gave none; the string is then cut to it.
  glGetProgramBinary(program, length, &length, &format, bytes.data() + sizeof format);
  if (length <= 0) return;
  std::memcpy(bytes.data(), &format, sizeof format);
  bytes.resize(sizeof format + length);
  try {
    Files::Write(file, bytes, true);
  } catch (const std::exception& error) {
    // The program is linked all the same; the next launch compiles it again.
    EngineLog::Warning(error.what());
  }
}

void ProgramLinker::ReleaseCompiler() {
  // Reads the flag and clears it in one step, so a launch whose programs all came from files does
  // nothing here.
  if (!std::exchange(hasCompiled, false)) return;
  glReleaseShaderCompiler();
  // What the compiler held lies in small blocks among others, which the allocator keeps unless asked.
  malloc_trim(0);
}
