/*
 * Checks that a linked GL program is kept in a folder and taken from there the next time, and that
 * a spoiled file is replaced. A new ProgramLinker on the same folder plays the part of a new
 * launch, and the file's modification time tells whether it was written again or only read.
 */
#include "engine/render/program_linker.h"

#include <GLES3/gl3.h>

#include <chrono>

#include "engine/base/service.h"
#include "engine/io/files.h"
#include "engine/platform/window.h"
#include "tests/support/engine_test.h"

namespace {

// Positions come from the vertex number, so no attributes are needed: vertices 0, 1 and 2 land at
// (0, 0), (1, 0) and (0, 1).
constexpr const char* kVertex = R"(#version 300 es
void main() { gl_Position = vec4(float(gl_VertexID & 1), float(gl_VertexID >> 1), 0.0, 1.0); }
)";
// The output reads the tint, which keeps the uniform active; an unused one may be dropped, and its
// location would then be -1.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 tint;
out vec4 result;
void main() { result = tint; }
)";

/// Whether the program is linked, in use, and has its uniform, as one compiled from the sources has.
void ExpectWorking(GLuint program) {
  GLint isLinked = GL_FALSE, inUse = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
  glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
  EXPECT_EQ(isLinked, GL_TRUE);
  EXPECT_EQ(static_cast<GLuint>(inUse), program);
  EXPECT_GE(glGetUniformLocation(program, "tint"), 0);
}

class ProgramLinkerTest : public EngineTest {
 protected:
  ProgramLinkerTest() { Service<Window>().RequireGraphics(); }

  /// The one file that the linkers have kept, or an empty path.
  std::filesystem::path KeptFile() const {
    std::vector<std::filesystem::path> files;
    // Iterating over a folder that does not exist would throw, and none need exist before
    // something is kept.
    if (std::filesystem::exists(kept.Path())) {
      for (const auto& entry : std::filesystem::directory_iterator(kept.Path())) files.push_back(entry.path());
    }
    // Two or more files also give an empty path, so a path that is not empty proves that there is
    // exactly one.
    return files.size() == 1 ? files[0] : std::filesystem::path();
  }

  TemporaryFolder kept;
};

/// Links as a new launch would, and tells whether that left the kept file alone, so took the program from it.
bool LinksFromFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
  // An hour back is far enough for a rewrite to show, however coarse the file system's times are.
  const auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(file, earlier);
  ExpectWorking(ProgramLinker(folder).Link(kVertex, kFragment));
  return std::filesystem::last_write_time(file) == earlier;
}

TEST_F(ProgramLinkerTest, KeepsWhatItLinkedForTheNextLaunchAndMakesASpoiledOneAgain) {
  ExpectWorking(ProgramLinker(kept.Path()).Link(kVertex, kFragment));
  const std::filesystem::path file = KeptFile();
  ASSERT_FALSE(file.empty());
  const std::string made = Files::Read(file);
  EXPECT_TRUE(LinksFromFile(kept.Path(), file));

  // Too short, cut in half, and of the right length with the wrong contents.
  for (const std::string& spoiled :
       {std::string("no"), made.substr(0, made.size() / 2), std::string(made.size(), 'x')}) {
    Files::Write(file, spoiled);
    EXPECT_FALSE(LinksFromFile(kept.Path(), file));
    EXPECT_NE(Files::Read(file), spoiled);
    // The file made in place of the spoiled one must itself be usable, not merely different.
    EXPECT_TRUE(LinksFromFile(kept.Path(), file));
  }
}

TEST_F(ProgramLinkerTest, OtherSourcesAreKeptApartAndNothingIsKeptWithoutAFolder) {
  ExpectWorking(ProgramLinker({}).Link(kVertex, kFragment));
  EXPECT_FALSE(std::filesystem::exists(kept.Path()) && !std::filesystem::is_empty(kept.Path()));

  ProgramLinker linker(kept.Path());
  linker.Link(kVertex, kFragment);
  // The sources differ by a comment alone, yet they count as different and get a second file.
  ExpectWorking(linker.Link(kVertex, std::string(kFragment) + "// another\n"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.Path()), {}), 2);
}

TEST_F(ProgramLinkerTest, RefusesSourcesThatDoNotCompile) {
  EXPECT_THROW(ProgramLinker(kept.Path()).Link(kVertex, "#version 300 es\nvoid main() { nonsense; }\n"), DisplayError);
  EXPECT_TRUE(KeptFile().empty());
}

}  // namespace
