/*
 * Exercises stored settings, file copying, path checks and cryptography against a real folder.
 * Restart stands for ending the program and starting it again, so a setting checked after it has
 * come back from disk, while one checked before it may come from memory. Tests that change the
 * working folder or the file size limit, which hold for the whole process, put them back before
 * they end.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include "engine/base/service.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "tests/support/allocations.h"
#include "tests/support/engine_test.h"

using IoTest = EngineTest;

TEST_F(IoTest, SettingsSurviveARestartAndADamagedFileStartsAfresh) {
  Prefs::SetFloat("volume", 0.3f);
  Prefs::SetString("gone", "x");
  Prefs::DeleteKey("gone");
  Restart();
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.3f);
  EXPECT_FALSE(Prefs::HasKey("gone"));

  Restart();
  // 4096 times 'x' is no SQLite database, so the settings must begin anew; a value set after that
  // still has to reach the disk.
  Files::Write(data.Path() / "settings.sqlite", std::string(4096, 'x'));
  Prefs::SetInt("count", 2);
  Restart();
  EXPECT_EQ(Prefs::GetInt("count"), 2);
}

TEST(SettingsWithoutAnEngineTest, LastTheRunAndLeaveNoFileInTheWorkingFolder) {
  const TemporaryFolder folder;
  const auto started = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  Prefs::SetInt("count", 2);
  EXPECT_EQ(Prefs::GetInt("count"), 2);
  // Reset while the temporary folder is still the working one, so that a file left on the way out
  // would be found below.
  ResetServices();
  std::filesystem::current_path(started);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(IoTest, AChangeThatTheDiskRefusesIsToldOfAndLastsTheRun) {
  int failures = 0;
  Prefs::OnWriteFailed([&] { ++failures; });
  Prefs::SetInt("count", 1);
  // As on a full disk: no file may grow.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit falls to 0: an unprivileged process could not raise a lowered hard limit
  // again. With SIGXFSZ ignored, a write past the limit fails instead of ending the process.
  const rlimit full{0, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  Prefs::SetString("story", std::string(1 << 16, 'x'));
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(Prefs::GetString("story").size(), 1u << 16);
  Restart();
  EXPECT_EQ(Prefs::GetInt("count"), 1);
  EXPECT_FALSE(Prefs::HasKey("story"));
}

TEST_F(IoTest, AStartClearsWritesCutShortAndSettingsAreTheOwnersAlone) {
  const auto books = data.Path() / "books";
  Files::Write(books / "kept.txt", "x");
  std::ofstream(books / ".writing-Ab12Cd") << "half";
  Prefs::SetInt("count", 1);
  const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
  // SQLite's -wal file holds recent changes while the database is open, hence the check before
  // Restart. A missing file fails too, as its permissions are perms::unknown, with every bit set.
  for (const char* file : {"settings.sqlite", "settings.sqlite-wal"}) {
    EXPECT_EQ(std::filesystem::status(data.Path() / file).permissions() & others, std::filesystem::perms::none) << file;
  }
  Restart();
  EXPECT_TRUE(std::filesystem::exists(books / "kept.txt"));
  EXPECT_FALSE(std::filesystem::exists(books / ".writing-Ab12Cd"));
}

TEST_F(IoTest, AnOutsideFileIsCopiedOnlyIfItIsRegularAndNoLink) {
  const auto book = data.Path() / "book.txt", copy = data.Path() / "books" / "copy.txt";
  Files::Write(book, "从前有座山");
  std::filesystem::create_symlink(book, data.Path() / "link.txt");
  // Opening a pipe that nobody writes to blocks a plain read, so a careless copy would hang here.
  mkfifo((data.Path() / "pipe.txt").c_str(), 0600);
  EXPECT_EQ(Files::CopySettled(book, copy, /*isPrivate=*/true), std::string("从前有座山").size());
  EXPECT_EQ(Files::Read(copy), "从前有座山");
  EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  std::filesystem::remove(copy);
  // The empty name leaves the data folder itself, which is no regular file.
  for (const char* name : {"link.txt", "pipe.txt", "", "missing.txt"}) {
    EXPECT_EQ(Files::CopySettled(data.Path() / name, copy), std::nullopt) << name;
    EXPECT_FALSE(std::filesystem::exists(copy)) << name;
  }
  // No partly written file may remain in the folder either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(copy.parent_path()), {}), 0);
}

// A book of the device is copied before it is examined, which reads it whole: the copy must not hold it too.
TEST_F(IoTest, CopyingALongFileHoldsLittleOfIt) {
#ifndef VELORIN_SANITIZED
  GTEST_SKIP() << "the allocations are counted by the sanitizer";
#else
  constexpr size_t kBytes = 16 << 20, kMostHeld = 2 << 20;
  const auto book = data.Path() / "long.txt", copy = data.Path() / "copy.txt";
  Files::Write(book, std::string(kBytes, 'x'));
  // Counting begins after the 16 MB string that filled the file is gone.
  Allocations allocations;
  allocations.Reset();
  EXPECT_EQ(Files::CopySettled(book, copy), kBytes);
  EXPECT_LT(allocations.MostSinceReset(), static_cast<int64_t>(kMostHeld));
  EXPECT_EQ(std::filesystem::file_size(copy), kBytes);
#endif
}

TEST_F(IoTest, OutsidePathsCannotLeaveTheirFolder) {
  EXPECT_EQ(Files::Inside("/data", "a/b..c"), "/data/a/b..c");
  // a/../../b goes down one folder and up two, so it would end at /b.
  for (const char* path : {"", "/etc/passwd", "a/../../b"})
    EXPECT_THROW(Files::Inside("/data", path), std::invalid_argument);
}

TEST_F(IoTest, SealsAndSignaturesNoticeAChangedByte) {
  const std::string key = Crypto::RandomBytes(32);
  std::string sealed = Crypto::FromBase64(Crypto::Base64(Crypto::Seal(key, "token"))).value();
  EXPECT_EQ(Crypto::Unseal(key, sealed), "token");
  sealed.back() ^= 1;
  EXPECT_FALSE(Crypto::Unseal(key, sealed));
  EXPECT_TRUE(Crypto::Verify(Crypto::PublicKeyOf(key), "module", Crypto::Sign(key, "module")));
  EXPECT_FALSE(Crypto::Verify(Crypto::PublicKeyOf(key), "modulo", Crypto::Sign(key, "module")));
}
