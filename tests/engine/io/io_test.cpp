#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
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
  Files::Write(data.Path() / "settings.sqlite", std::string(4096, 'x'));
  Prefs::SetInt("count", 2);
  Restart();
  EXPECT_EQ(Prefs::GetInt("count"), 2);
}

TEST_F(IoTest, OutsidePathsCannotLeaveTheirFolder) {
  EXPECT_EQ(Files::Inside("/data", "a/b..c"), "/data/a/b..c");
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
