// Signs a hot-fix module; see docs/hot-fix.md.

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/script/signed_source.h"

namespace {

constexpr size_t kPrivateKeyBytes = 32;

std::string ReadOrMakeKey(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) {
    Files::Write(std::filesystem::absolute(file), Crypto::RandomBytes(kPrivateKeyBytes), true);
    fmt::print(stderr, "Made a new private key in {}. Keep it out of the repository.\n", file.string());
  }
  return Files::Read(file);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path keyFile, module, folder = "content/CommonResources/HotFix.bundle";
  CLI::App app("Signs a hot-fix module and prints the public key.");
  app.add_option("key", keyFile, "The private key's file; a new key is made if it is missing")->required();
  app.add_option("module", module, "The module's Lua source")->required()->check(CLI::ExistingFile);
  app.add_option("--out", folder, "The folder of the hot-fix bundle")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  try {
    const std::string key = ReadOrMakeKey(keyFile);
    Files::Write(folder / "qelbhotfix.txt", SignedSource::Sign(key, Files::Read(module)));
    Files::Write(folder / "qelbhotfixpdb.txt", module.filename().string());
    fmt::print("{}\n", Crypto::Hex(Crypto::PublicKeyOf(key)));
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
