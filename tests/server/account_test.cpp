#include <csignal>
#include <fstream>
#include <random>

#include "engine/media/picture.h"
#include "engine/media/picture_decoders.h"
#include "server/account/credentials.h"
#include "server/account/phone_codes.h"
#include "server/core/crypto.h"
#include "server/core/doors.h"
#include "server/system/picture_header.h"
#include "tests/corpus/picture_bombs.h"
#include "tests/server/server_test.h"
#include "tests/support/allocations.h"
#include "tests/support/png_bytes.h"

namespace server {
namespace {

using namespace std::string_literals;

constexpr char kPhone[] = "13800000001";
constexpr char kOtherPhone[] = "13800000002";
constexpr char kPassword[] = "0123456789abcdef0123456789abcdef";

RequestLogin_C2S CodeLogin(const std::string& code, const std::string& phone = kPhone) {
  return Make<RequestLogin_C2S>("loginType: LOGIN_BY_PHONE_CODE phoneNum: '{}' code: '{}'", phone, code);
}

RequestLogin_C2S PasswordLogin(const std::string& password) {
  return Make<RequestLogin_C2S>("loginType: LOGIN_BY_PHONE_PASSWORD phoneNum: '{}' md5Password: '{}'", kPhone,
                                password);
}

RequestUserInfo_S2C InfoOf(const Client& client) { return client.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()); }

class AccountTest : public ServerTest {
 protected:
  RequestLogin_S2C Login(const RequestLogin_C2S& request) { return Stranger().Ask<RequestLogin_S2C>(request); }

  void SetPassword(const Client& client, const std::string& password) {
    client.Tell(
        Make<RequestResetPswd_C2S>("phoneNum: '{}' code: '{}' md5Password: '{}'", kPhone, CodeFor(kPhone), password));
  }

  RequestBindThirdAccount_C2S PhoneBinding(const std::string& phone) {
    return Make<RequestBindThirdAccount_C2S>("bindType: BIND_PHONE phone: '{}' code: '{}'", phone, CodeFor(phone));
  }

  /// Runs the work as a call from the address, and tells whether it was answered or refused.
  bool From(const std::string& address, const std::function<void(Call&)>& work) {
    try {
      server->Transact([&](Call& call) {
        call.client = address;
        work(call);
      });
      return true;
    } catch (const Refusal&) {
      return false;
    }
  }

  void ProvePhone(const Client& client, const std::string& phone) {
    client.Tell(Make<RequestCheckPhoneCode_C2S>("phone: '{}' code: '{}'", phone, CodeFor(phone)));
  }
};

TEST_F(AccountTest, ACodeWorksOnceForItsPhoneForFiveMinutesAndFiveTries) {
  std::string code = CodeFor(kPhone);
  EXPECT_EQ(Stranger().ErrorOf(CodeLogin(code, kOtherPhone)), ERROR_CODE_CHECK_ERROR);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Stranger().ErrorOf(CodeLogin("wrong")), ERROR_CODE_CHECK_ERROR);
  EXPECT_TRUE(Login(CodeLogin(code)).isnewuser());
  EXPECT_EQ(Stranger().ErrorOf(CodeLogin(code)), ERROR_CODE_CHECK_ERROR);

  code = CodeFor(kPhone);
  for (int i = 0; i < 5; ++i) Stranger().Send(CodeLogin(""));
  EXPECT_EQ(Stranger().ErrorOf(CodeLogin(code)), ERROR_CODE_CHECK_ERROR);

  code = CodeFor(kPhone);
  Wait(5 * kMinute);
  EXPECT_EQ(Stranger().ErrorOf(CodeLogin(code)), ERROR_CODE_CHECK_ERROR);
  EXPECT_FALSE(Login(CodeLogin(CodeFor(kPhone))).isnewuser());
  EXPECT_EQ(Stranger().ErrorOf(Make<RequestPhoneCode_C2S>("phoneNum: '1380000000x'")), ERROR_CODE_SEND_ERROR);
}

TEST_F(AccountTest, NewCodesComeSeldomAndBuyNoNewGuesses) {
  const auto askCode = [&](const std::string& phone) {
    return Stranger().ErrorOf(Make<RequestPhoneCode_C2S>("phoneNum: '{}'", phone));
  };
  // A minute between codes, and five in an hour.
  CodeFor(kPhone);
  EXPECT_EQ(askCode(kPhone), ERROR_CODE_SEND_ERROR);
  for (int i = 1; i < 5; ++i) CodeFor(kPhone);
  Wait(kMinute);
  EXPECT_EQ(askCode(kPhone), ERROR_CODE_SEND_ERROR);
  Wait(kHour);

  // Ten wrong guesses, over two codes, and the phone takes no code and no guess from that client for an hour; others
  // are not hurt, nor is the phone's owner on a client of its own.
  std::string code;
  for (int guess = 0; guess < 10; ++guess) {
    if (guess % 5 == 0) code = CodeFor(kPhone);
    EXPECT_EQ(Stranger().ErrorOf(CodeLogin("999999" == code ? "000000" : "999999")), ERROR_CODE_CHECK_ERROR);
  }
  Wait(kMinute);
  EXPECT_EQ(askCode(kPhone), ERROR_CODE_SEND_ERROR);
  // A code is sent once the request that asks for it is kept.
  server->Transact([&](Call& call) {
    call.client = "192.0.2.7";
    SendPhoneCode(call, kPhone);
  });
  server->Transact([&](Call& call) {
    call.client = "192.0.2.7";
    EXPECT_NO_THROW(UsePhoneCode(call, kPhone, LastCode()));
  });
  SignIn(kOtherPhone);
  Wait(50 * kMinute);
  EXPECT_EQ(askCode(kPhone), ERROR_CODE_SEND_ERROR);
  Wait(10 * kMinute);
  EXPECT_TRUE(Login(CodeLogin(CodeFor(kPhone))).isnewuser());
  Wait(kHour);

  // One client reaches only so many phones in an hour: its own bound, and one more for each phone that signed in there.
  for (int phone = 0; phone < doors::kCodesPerClientHour + 2; ++phone)
    EXPECT_EQ(askCode(fmt::format("139000000{:02}", phone)), std::nullopt);
  EXPECT_EQ(askCode("13900000099"), ERROR_CODE_SEND_ERROR);
}

// Strangers on twenty addresses spend a phone's codes for the hour; its owner, from where the phone signed in or from
// an address new to him, still gets one. Behind a school's one address a class signs in by code, a code that signs in
// costing nothing, while the address still reaches only so many phones that it never signs in.
TEST_F(AccountTest, NeitherStrangersNorTheirAddressesLockOutThoseWhoSignIn) {
  const auto from = [&](const std::string& address, const std::function<void(Call&)>& work) {
    server->Transact([&](Call& call) {
      call.client = address;
      work(call);
    });
  };
  const auto signIn = [&](const std::string& address, const std::string& phone) {
    from(address, [&](Call& call) { SendPhoneCode(call, phone); });
    from(address, [&](Call& call) { UsePhoneCode(call, phone, LastCode()); });
  };
  const auto asks = [&](const std::string& address, const std::string& phone) {
    try {
      from(address, [&](Call& call) { SendPhoneCode(call, phone); });
      return true;
    } catch (const Refusal&) {
      return false;
    }
  };
  const std::string home = "192.0.2.1", school = "203.0.113.9";
  signIn(home, kPhone);
  for (int stranger = 0; stranger < 20; ++stranger) EXPECT_TRUE(asks(fmt::format("198.51.100.{}", stranger), kPhone));
  Wait(kMinute);
  EXPECT_FALSE(asks("198.51.100.0", kPhone)) << "strangers together reach the phone's bound";
  // Beyond it, an address still has its first code of the hour: the owner's on an address new to him.
  EXPECT_NO_THROW(signIn("192.0.2.77", kPhone));
  EXPECT_NO_THROW(signIn(home, kPhone));

  for (int pupil = 0; pupil < 60; ++pupil) EXPECT_NO_THROW(signIn(school, fmt::format("137000000{:02}", pupil)));
  for (int phone = 0; phone < 50; ++phone) EXPECT_TRUE(asks("198.51.100.200", fmt::format("136000000{:02}", phone)));
  EXPECT_FALSE(asks("198.51.100.200", "13600000099")) << "an address where no one signs in";
  // The school's address reaches one more for each of its pupils.
  for (int phone = 0; phone < 110; ++phone) EXPECT_TRUE(asks(school, fmt::format("1360000{:04}", phone)));
  EXPECT_FALSE(asks(school, "13600009999"));
}

// One pupil behind his school's address once left every classmate without a code for the hour by asking codes for
// made-up phones. Classmates whose phones have accounts but never signed in from the school, and pupils new to the
// app, now sign in past them; what one address sends to phones that never sign in stays bounded, by its crowd and
// at most by a school's thousand apps, which all sign in within one hour.
TEST_F(AccountTest, OnePupilsMadeUpPhonesLeaveHisSchoolItsCodes) {
  const auto asks = [&](const std::string& address, const std::string& phone) {
    return From(address, [&](Call& call) { SendPhoneCode(call, phone); });
  };
  const auto signIn = [&](const std::string& address, const std::string& phone) {
    return asks(address, phone) && From(address, [&](Call& call) { UsePhoneCode(call, phone, LastCode()); });
  };
  const auto madeUpPhonesSent = [&](const std::string& address, int first) {
    int sent = 0;
    while (sent < 2 * doors::kMostCodesPerCrowdedClientHour && asks(address, fmt::format("1350{:07}", first + sent))) {
      ++sent;
    }
    return sent;
  };
  const std::string school = "203.0.113.9";
  for (int pupil = 0; pupil < 40; ++pupil) ASSERT_TRUE(signIn(school, fmt::format("137000000{:02}", pupil)));
  for (int pupil = 0; pupil < 10; ++pupil) ASSERT_TRUE(signIn("192.0.2.1", fmt::format("138000000{:02}", pupil)));
  Relaunch();
  Wait(kDay);

  for (int phone = 0; phone < 60; ++phone) EXPECT_TRUE(asks(school, fmt::format("1350{:07}", phone)));
  for (int pupil = 0; pupil < 10; ++pupil) {
    EXPECT_TRUE(signIn(school, fmt::format("138000000{:02}", pupil))) << "a classmate with an account";
    EXPECT_TRUE(signIn(school, fmt::format("139000000{:02}", pupil))) << "a classmate new to the app";
  }
  EXPECT_EQ(madeUpPhonesSent(school, 60), doors::kCodesPerClientHour) << "its own and its crowd of 60, less 60 sent";
  EXPECT_EQ(madeUpPhonesSent("198.51.100.7", 0), doors::kCodesPerClientHour) << "an address where no one signs in";

  // A school's thousand apps all sign in within the hour, and its address reaches a thousand phones at most.
  const std::string big = "203.0.113.10";
  for (int pupil = 0; pupil < 1'200; ++pupil) ASSERT_TRUE(signIn(big, fmt::format("1360{:07}", pupil))) << pupil;
  EXPECT_EQ(madeUpPhonesSent(big, 0), doors::kMostCodesPerCrowdedClientHour);
}

TEST_F(AccountTest, EachOutsideServiceHasItsOwnAccounts) {
  std::set<std::string> users;
  for (const char* type : {"GUEST", "WECHAT", "QQ", "APPLE_ID", "HUAWEI", "OPPO"}) {
    const auto request = Make<RequestLogin_C2S>(
        "loginType: LOGIN_BY_{} openId: 'same' machineCode: 'same' nickName: '小明' avatar: 'file:///etc/passwd'",
        type);
    const auto first = Login(request).simpleinfo();
    EXPECT_TRUE(users.insert(first.userid()).second) << type;
    EXPECT_EQ(Login(request).simpleinfo().userid(), first.userid()) << type;
    EXPECT_EQ(first.nickname(), "小明");
    EXPECT_EQ(first.avatar(), "");
    EXPECT_EQ(Stranger().ErrorOf(Make<RequestLogin_C2S>("loginType: LOGIN_BY_{}", type)), ERROR_PROTO_PARAM_NOT_ENOUGH);
  }
  EXPECT_NE(Stranger().ErrorOf(Make<RequestLogin_C2S>("loginType: ONE_CLICK_LOGIN tokenCode: 'x'")), std::nullopt);
}

TEST_F(AccountTest, ATokenSurvivesARelaunchIsRenewedByUseAndExpires) {
  Client client = SignIn();
  const auto tokenLogin = Make<RequestLogin_C2S>("loginType: LOGIN_BY_TOKEN token: '{}'", client.token);
  Relaunch();
  client.url = server->Url();
  EXPECT_EQ(Login(tokenLogin).totalplaydays(), 1);
  Wait(59 * kDay);
  EXPECT_EQ(Login(tokenLogin).totalplaydays(), 2);
  Wait(59 * kDay);
  EXPECT_EQ(client.ErrorOf(RequestUserInfo_C2S()), std::nullopt);
  Wait(kDay);
  EXPECT_EQ(client.ErrorOf(RequestUserInfo_C2S()), ERROR_LOGIN_TOKEN_EXPIRED);
  EXPECT_EQ(Stranger().ErrorOf(tokenLogin), ERROR_LOGIN_TOKEN_EXPIRED);
}

TEST_F(AccountTest, ANewPasswordEndsTheOldOneAndOtherLogins) {
  const Client client = SignIn();
  EXPECT_EQ(Stranger().ErrorOf(PasswordLogin("")), ERROR_LOGIN_PSWD);
  SetPassword(client, kPassword);
  const Client elsewhere{server->Url(), Login(PasswordLogin(kPassword)).token()};

  SetPassword(client, std::string(32, 'f'));
  EXPECT_EQ(Stranger().ErrorOf(PasswordLogin(kPassword)), ERROR_LOGIN_PSWD);
  EXPECT_EQ(elsewhere.ErrorOf(RequestUserInfo_C2S()), ERROR_LOGIN_TOKEN_EXPIRED);
  EXPECT_TRUE(InfoOf(client).otherinfo().finishsetpswd());
}

TEST_F(AccountTest, WrongPasswordsAndQuestionsAboutPhonesAreLimited) {
  const Client client = SignIn();
  SetPassword(client, kPassword);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Stranger().ErrorOf(PasswordLogin(std::string(32, 'a'))), ERROR_LOGIN_PSWD);
  EXPECT_EQ(Stranger().ErrorOf(PasswordLogin(kPassword)), ERROR_LOGIN_PSWD);
  Wait(kHour);
  EXPECT_EQ(Stranger().ErrorOf(PasswordLogin(kPassword)), std::nullopt);

  const auto isTaken = [&](const std::string& phone) {
    return client.ErrorOf(Make<RequestPhoneRegisteredStatus_C2S>("phone: '{}'", phone));
  };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(isTaken(fmt::format("1390000000{}", i)), std::nullopt);
  EXPECT_EQ(isTaken(kOtherPhone), ERROR_CODE_SEND_ERROR);
}

// Ten strangers' wrong passwords from ten addresses once made the right one fail from every address, a restart forgot
// where an owner had signed in, and one pupil's wrong codes behind a school's address left every classmate without
// one for the hour. Tries are counted per phone on each client, and the bounds over all clients, or over all phones
// of one client, bind only where the phone's owner has not signed in, which the database keeps.
TEST_F(AccountTest, StrangersAndOnePupilLockNoOwnerOutAcrossARestart) {
  const Client client = SignIn();
  SetPassword(client, kPassword);
  const std::string school = "203.0.113.9";
  const auto signIn = [&](const std::string& address, const std::string& phone) {
    return From(address, [&](Call& call) { SendPhoneCode(call, phone); }) &&
           From(address, [&](Call& call) { UsePhoneCode(call, phone, LastCode()); });
  };
  for (int pupil = 0; pupil < 5; ++pupil) EXPECT_TRUE(signIn(school, fmt::format("137000000{:02}", pupil)));
  Relaunch();

  const auto tryPassword = [&](const std::string& address, const std::string& password) {
    return From(address, [&](Call& call) { PasswordOwner(call, kPhone, password); });
  };
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(tryPassword(fmt::format("198.51.100.{}", i % 10), std::string(32, 'a')));
  EXPECT_FALSE(tryPassword("198.51.100.99", kPassword)) << "strangers together reach the phone's bound";
  EXPECT_TRUE(tryPassword("127.0.0.1", kPassword)) << "strangers locked the owner out";

  // A pupil guesses wrong on codes of his own, for three phones, as many times as a client may.
  for (int phone = 0; phone < 3; ++phone) {
    for (int code = 0; code < 2; ++code, Wait(kMinute)) {
      const std::string own = fmt::format("135000000{:02}", phone);
      EXPECT_TRUE(From(school, [&](Call& call) { SendPhoneCode(call, own); }));
      for (int guess = 0; guess < 5; ++guess) {
        EXPECT_FALSE(From(school, [&](Call& call) { UsePhoneCode(call, own, "wrong"); }));
      }
    }
  }
  for (int pupil = 0; pupil < 5; ++pupil) {
    EXPECT_TRUE(signIn(school, fmt::format("137000000{:02}", pupil))) << "a classmate was locked out";
  }
  // Past the client's bound, a pupil new to the school still gets his code, and it takes only its first guess.
  EXPECT_TRUE(signIn(school, "13600000001")) << "a new pupil was locked out";
  EXPECT_TRUE(From(school, [&](Call& call) { SendPhoneCode(call, "13600000002"); }));
  const std::string sent = LastCode();
  EXPECT_FALSE(From(school, [&](Call& call) { UsePhoneCode(call, "13600000002", "wrong"); }));
  EXPECT_FALSE(From(school, [&](Call& call) { UsePhoneCode(call, "13600000002", sent); })) << "a second guess";
}

// Logins stretch the password before they wait for the writer; what was stretched must never let another in.
TEST(PasswordTest, AStretchDoneAheadServesOnlyItsOwnPasswordAndSalt) {
  const std::string hash = HashPassword("right"), otherSalt = HashPassword("right");
  struct Case {
    const char* ahead;
    std::string aheadHash;
    const char* tried;
    bool matches;
  };
  for (const Case& login : {Case{"right", hash, "right", true}, Case{"right", hash, "wrong", false},
                            Case{"wrong", hash, "right", true}, Case{"wrong", hash, "wrong", false},
                            Case{"right", otherSalt, "right", true}, Case{"wrong", otherSalt, "wrong", false}}) {
    StretchAhead(login.ahead, login.aheadHash);
    EXPECT_EQ(MatchesPassword(login.tried, hash), login.matches) << login.ahead << " then " << login.tried;
  }
}

// The database keeps fingerprints of tokens and stretched passwords: their form must never change under it.
TEST(PasswordTest, FingerprintsAndStretchedPasswordsKeepTheFormThatIsStored) {
  EXPECT_EQ(Fingerprint("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Fingerprint(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_TRUE(MatchesPassword("right", HashPassword("right")));
  EXPECT_THAT(HashPassword("right"), testing::MatchesRegex("[0-9a-f]{32}:[0-9a-f]{64}"));
}

TEST_F(AccountTest, NoSecretIsOnDisk) {
  const Client client = SignIn();
  SetPassword(client, kPassword);
  Login(Make<RequestLogin_C2S>("loginType: LOGIN_BY_QQ openId: 'an-open-id'"));
  for (const auto& file : std::filesystem::directory_iterator(data.Path())) {
    std::stringstream bytes;
    bytes << std::ifstream(file.path()).rdbuf();
    for (const std::string& secret : {client.token, std::string(kPassword), std::string("an-open-id")}) {
      EXPECT_EQ(bytes.str().find(secret), std::string::npos) << file.path();
    }
  }
}

TEST_F(AccountTest, AProfileChangeMergesOnlyWhatIsTheUsersToSay) {
  const Client other = SignIn(kOtherPhone);
  Client client = SignIn();
  const auto before = InfoOf(client).simpleinfo();
  const std::string face = Upload(client, "face", Picture(384, 384).EncodePng()).body;
  client.Tell(Make<RequestResetUserInfo_C2S>(
      "simpleInfo <userId: '{}' serialNumber: '1' nickName: '读书郎' avatar: '{}'>", other.user, face));
  client.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <sex: SEX_MALE gradeEnum: PRESCHOOL>"));
  // Whoever sees an avatar decodes it, so it is only ever a checked picture of this server's.
  const std::string poster = Upload(client, "poster", Picture(2000, 10).EncodePng()).body;
  for (const std::string& avatar : {"file:///x"s, "http://elsewhere/bomb.gif"s, server->Url() + "/store/uploads/none",
                                    poster, server->Url() + "/store/uploads/../face"}) {
    EXPECT_EQ(client.ErrorOf(Make<RequestResetUserInfo_C2S>("simpleInfo <avatar: '{}'>", avatar)), ERRPR_PARAM_ERROR)
        << avatar;
  }
  EXPECT_NE(InfoOf(other).simpleinfo().nickname(), "读书郎");

  Relaunch();
  client.url = server->Url();
  const auto after = InfoOf(client).simpleinfo();
  EXPECT_EQ(after.nickname(), "读书郎");
  EXPECT_EQ(after.sex(), SEX_MALE);
  EXPECT_EQ(after.gradeenum(), PRESCHOOL);
  EXPECT_EQ(after.avatar(), server->Url() + "/store/uploads/face");
  EXPECT_EQ(after.serialnumber(), before.serialnumber());
}

// Every viewer of a ranking decodes the avatars on it, so an upload is decoded before it is kept, by the app's own
// decoder within its budget: what the server takes, the app shows, and what the app would refuse, the server does.
// Data that end before the header's last row are refused; data that run on past it are read by neither.
TEST_F(AccountTest, AnUploadIsTakenOnlyIfTheAppShowsIt) {
  const Client client = SignIn();
  const std::string jpeg = Picture(64, 64).EncodeJpeg();
  const std::pair<std::string, int> cases[] = {
      {png_bytes::InflatingPng(256, 0), 200},
      {png_bytes::InflatingPng(256, 64), 200},
      {png_bytes::PngOf(256, 256, false, png_bytes::Deflated(std::string(1000, '\0'))), 415},
      {png_bytes::PngOf(256, 256, true, png_bytes::Deflated(std::string(1000, '\0'))), 415},
      {jpeg, 200},
      {jpeg.substr(0, jpeg.size() / 2), 415},
  };
  for (int i = 0; const auto& [bytes, status] : cases) {
    EXPECT_EQ(Upload(client, fmt::format("face-{}", i++), bytes).status, status) << i;
  }
  std::vector<picture_bombs::Bomb> pictures = picture_bombs::All();
  pictures.push_back(
      {"progressive photo", picture_bombs::JpegOf({.width = 4096, .height = 3072, .isProgressive = true})});
  pictures.push_back({"cmyk", picture_bombs::JpegOf({.width = 64, .height = 64, .components = 4, .space = JCS_CMYK})});
#ifdef VELORIN_SANITIZED
  Allocations allocations;
#endif
  for (int i = 0; const picture_bombs::Bomb& picture : pictures) {
    bool isShown = true;
    try {
      Picture::Decode(picture.bytes, picture.name, Picture::kLongestSide, Picture::kLargestDrawnSide);
    } catch (const std::runtime_error&) {
      isShown = false;
    }
#ifdef VELORIN_SANITIZED
    allocations.Reset();
#endif
    const auto startedAt = std::chrono::steady_clock::now();
    const int status = Upload(client, fmt::format("picture-{}", i++), picture.bytes).status;
    // Within the time of one decode, the header read beside it passing over what nothing shows.
    EXPECT_LT(std::chrono::steady_clock::now() - startedAt, picture_decoders::kLongestDecode + std::chrono::seconds(1))
        << picture.name;
#ifdef VELORIN_SANITIZED
    // One decode, and the copies of the body that are sent, read and kept.
    EXPECT_LE(allocations.MostSinceReset(),
              int64_t(picture_decoders::kMostWorkingBytes + 8 * picture.bytes.size() + (4 << 20)))
        << picture.name;
#endif
    // The server takes only PNG and JPEG.
    if (picture.name.starts_with("gif")) continue;
    EXPECT_EQ(status, isShown ? 200 : 415) << picture.name;
  }
}

// What the server keeps of a picture is what the app shows of it, encoded anew: whatever shape an upload that it
// takes has, the file that a viewer fetches of it as a photo or as an avatar is a JPEG, or a PNG where it is clear, no
// larger than the app draws it, holding no byte beside its pixels, and no longer than the app fetches; one that it
// refuses, it says why. So twenty avatars of any such shape on a ranking hold no more than a screen's budget.
TEST_F(AccountTest, WhatIsKeptOfAPictureIsWhatTheAppShows) {
  static_assert(20 * (Picture::kLongestAvatarFile +
                      uint64_t{Picture::kLargestAvatarSide} * Picture::kLargestAvatarSide * sizeof(Pixel)) <=
                picture_decoders::kMostWorkingBytes);
  Client client = SignIn();
  std::vector<picture_bombs::Bomb> pictures = picture_bombs::HeavyAvatars();
  std::ranges::copy(picture_bombs::All(), std::back_inserter(pictures));
  std::mt19937 random(7);
  for (int i = 0; i < 8; ++i) {
    const int width = 1 + int(random() % 4096), height = 1 + int(random() % 3072);
    if (i % 2) {
      pictures.push_back({fmt::format("noise of {} by {}", width, height),
                          picture_bombs::JpegOf({.width = width, .height = height, .grain = 60})});
    } else {
      pictures.push_back({fmt::format("half clear, of {} by {}", width, height),
                          Picture(width, height, {40, 90, 200, 128}).EncodePng()});
    }
  }
  const auto checkKept = [](const std::string& address, int side, size_t longest, const std::string& name) {
    const std::string kept = Http("GET", address).body;
    const bool isPng = kept.starts_with("\x89PNG\r\n\x1A\n");
    EXPECT_TRUE(isPng || kept.starts_with("\xFF\xD8\xFF\xE0")) << name << ": a JPEG or a PNG of its pixels alone";
    EXPECT_LE(kept.size(), longest) << name;
    const Picture shown = Picture::Decode(kept, name);
    EXPECT_LE(std::max(shown.Width(), shown.Height()), side) << name;
    EXPECT_LE(kept.size(), uint64_t(shown.Width()) * shown.Height() * (isPng ? 4 : 3) + (16 << 10))
        << name << ": nothing else";
    // A PNG only of what is clear, and it stays so, for the screen to show through; its chunks no more than its
    // header, its data and its end.
    EXPECT_EQ(isPng, std::ranges::any_of(shown.Pixels(), [](const Pixel& pixel) { return pixel.a < 255; })) << name;
    if (name.starts_with("half clear")) EXPECT_EQ(shown.At(0, 0), (Pixel{40, 90, 200, 128})) << name;
    for (size_t at = 8; isPng && at + 8 <= kept.size();) {
      const std::string type = kept.substr(at + 4, 4);
      EXPECT_TRUE(type == "IHDR" || type == "IDAT" || type == "IEND") << name << ": " << type;
      at += 12 + (uint32_t(uint8_t(kept[at])) << 24 | uint32_t(uint8_t(kept[at + 1])) << 16 |
                  uint32_t(uint8_t(kept[at + 2])) << 8 | uint8_t(kept[at + 3]));
    }
  };
  for (int i = 0; const picture_bombs::Bomb& picture : pictures) {
    const HttpResult uploaded = Upload(client, fmt::format("any-{}", i++), picture.bytes);
    if (uploaded.status != 200) {
      EXPECT_EQ(uploaded.status, 415) << picture.name;
      EXPECT_FALSE(uploaded.body.empty()) << picture.name << ": the reason";
      continue;
    }
    checkKept(uploaded.body, Picture::kLargestDrawnSide, Picture::kLongestFetchedFile, picture.name);
    if (client.ErrorOf(Make<RequestResetUserInfo_C2S>("simpleInfo <avatar: '{}'>", uploaded.body))) continue;
    checkKept(InfoOf(client).simpleinfo().avatar(), Picture::kLargestAvatarSide, Picture::kLongestAvatarFile,
              picture.name + " as an avatar");
  }
}

// Pictures kept as they were sent, before the server kept only what the app shows, are kept so by the operator's
// task: a heavy avatar that a profile names is fetched then as its copy, and what the app never showed is left.
TEST_F(AccountTest, UploadsKeptAsTheyWereSentAreKeptAsShownByTheTask) {
  const Client client = SignIn();
  const std::string heavy = picture_bombs::HeavyAvatars().back().bytes, cut = heavy.substr(0, heavy.size() / 2);
  As(client, [&](Call& call) {
    for (const auto& [name, bytes] : {std::pair{"heavy", heavy}, std::pair{"cut", cut}}) {
      call.db.Run(
          "INSERT INTO uploads (name, user, type, bytes, uploadedAt, sentBytes, isAsSent) "
          "VALUES (?, ?, 'image/jpeg', ?, ?, ?, 1)",
          name, call.user, Blob{bytes}, call.now, bytes.size());
    }
  });
  client.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <avatar: '{}/store/uploads/heavy'>", server->Url()));
  EXPECT_EQ(Http("GET", InfoOf(client).simpleinfo().avatar()).body.size(), heavy.size()) << "as it was sent";

  EXPECT_EQ(server->Operate({"keep-uploads"}),
            "kept 1 uploads as they are shown; 1 that the app does not show were left as they were");
  const std::string avatar = Http("GET", InfoOf(client).simpleinfo().avatar()).body;
  EXPECT_LE(avatar.size(), Picture::kLongestAvatarFile);
  EXPECT_EQ(Picture::Decode(avatar).Size(), glm::ivec2(Picture::kLargestAvatarSide));
  EXPECT_EQ(Picture::Decode(Http("GET", server->Url() + "/store/uploads/heavy").body).Size(), glm::ivec2(1024));
  EXPECT_EQ(Http("GET", server->Url() + "/store/uploads/cut").body, cut);
  EXPECT_EQ(server->Operate({"keep-uploads"}),
            "kept 0 uploads as they are shown; 0 that the app does not show were left as they were");
}

// Upload credentials last no longer than the login that asked for them: after 退出登录 a copy of them stores
// nothing, while the same account signed in on another phone still uploads.
TEST_F(AccountTest, UploadCredentialsEndWithTheirLogin) {
  const Client phone = SignIn(), tablet = SignIn();
  const auto credentialsOf = [](const Client& client) {
    return client.Ask<RequestOSSConfig_S2C>(RequestOSSConfig_C2S());
  };
  const auto phoneKeys = credentialsOf(phone), tabletKeys = credentialsOf(tablet);
  const std::string picture = Picture(8, 8).EncodePng();
  const auto upload = [&](const RequestOSSConfig_S2C& keys, const std::string& name) {
    return Http("PUT", server->Url() + "/store/uploads/" + name, picture,
                {{"X-Access-Key-Id", keys.accesskeyid()},
                 {"X-Access-Key-Secret", keys.accesskeysecret()},
                 {"X-Security-Token", keys.securitytoken()}})
        .status;
  };
  EXPECT_EQ(upload(phoneKeys, "before"), 200);
  phone.Tell(RequestLogout_C2S());
  EXPECT_EQ(upload(phoneKeys, "after"), 403);
  EXPECT_EQ(upload(tabletKeys, "beside"), 200);
}

// What one account, and one address, may upload in a day is bounded, guests' too: four guests storing a large photo
// over and over stop at their day's share, and new guests at their address's.
TEST_F(AccountTest, UploadsAreBoundedByAccountAndByAddress) {
  // A body refused by its announced length is not read: the server answers and closes while it is still being sent.
  std::signal(SIGPIPE, SIG_IGN);
  Picture noise(1024, 1024);
  std::mt19937 random(7);
  for (Pixel& pixel : noise.Pixels()) pixel = {uint8_t(random()), uint8_t(random()), uint8_t(random()), 255};
  const std::string photo = noise.EncodePng();
  const auto guest = [&](int number) {
    Client client = Stranger();
    const auto reply = client.Ask<RequestLogin_S2C>(
        Make<RequestLogin_C2S>("loginType: LOGIN_BY_GUEST machineCode: 'phone {}'", number));
    client.token = reply.token();
    return client;
  };
  const int64_t perAccount = (64 << 20) / std::ssize(photo), perAddress = (512 << 20) / std::ssize(photo);
  // Never far past the bounds, should they fail.
  const auto uploadsUntilRefused = [&](const Client& client, int& name) {
    int kept = 0;
    while (kept <= perAccount) {
      const int status = Upload(client, fmt::format("photo-{}", name++), photo).status;
      if (status != 200) {
        EXPECT_THAT(status, testing::AnyOf(429, 0));
        break;
      }
      ++kept;
    }
    return kept;
  };
  int name = 0;
  int64_t kept = 0;
  for (int number = 0; number < 4; ++number) {
    const int ofGuest = uploadsUntilRefused(guest(number), name);
    EXPECT_EQ(ofGuest, perAccount);
    kept += ofGuest;
  }
  for (int more = 1, number = 100; more > 0 && number < 110; ++number) {
    kept += more = uploadsUntilRefused(guest(number), name);
  }
  EXPECT_EQ(kept, perAddress);
  EXPECT_THAT(Upload(guest(999), "one-more", photo).status, testing::AnyOf(429, 0));
  Wait(kDay);
  EXPECT_EQ(Upload(guest(0), "a-day-later", photo).status, 200);
}

// Every login that makes an account counts against its address: a school's first launches, not a flood of guests.
TEST_F(AccountTest, AnAddressMakesOnlySoManyAccountsAnHour) {
  const auto newGuest = [&](int number) {
    return Stranger().ErrorOf(Make<RequestLogin_C2S>("loginType: LOGIN_BY_GUEST machineCode: 'phone {}'", number));
  };
  for (int number = 0; number < 1200; ++number) ASSERT_EQ(newGuest(number), std::nullopt) << number;
  EXPECT_EQ(newGuest(1200), ERROR_LONGIN_INIT_USER);
  EXPECT_EQ(newGuest(0), std::nullopt);
  Wait(kHour);
  EXPECT_EQ(newGuest(1200), std::nullopt);
}

// An upload is checked beside the writer, not in its turn: while a photo of the largest size is checked, others sign
// in as quickly as ever.
TEST_F(AccountTest, AnUploadsCheckKeepsNoOneWaiting) {
  using Clock = std::chrono::steady_clock;
  const Client client = SignIn();
  const std::string photo = picture_bombs::JpegOf({.width = 4096, .height = 3072, .isProgressive = true});
  std::atomic<bool> isSending = false;
  Clock::duration uploadTook{};
  std::thread upload([&] {
    isSending = true;
    const auto startedAt = Clock::now();
    EXPECT_EQ(Upload(client, "photo", photo).status, 200);
    uploadTook = Clock::now() - startedAt;
  });
  while (!isSending) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const auto startedAt = Clock::now();
  SignIn(kOtherPhone);
  const auto signInTook = Clock::now() - startedAt;
  upload.join();
  EXPECT_LT(signInTook, uploadTook / 3);
}

// What others see of a user is one line of text; a birthday is a day that has been.
TEST_F(AccountTest, AProfileTakesOnlyTextAndDaysThatCanBeShown) {
  const Client client = SignIn();
  const int64_t now = server->Now();
  const std::string refused[] = {
      "nickName: '\\xFF\\xFEname'",     "nickName: 'a\\000b\\nc'",
      "nickName: '\\xED\\xA0\\x80'",    fmt::format("nickName: '{}'", std::string(97, 'a')),
      "birthday: -9223372036854775808", fmt::format("birthday: {}", now + 3 * kDay),
      "birthday: -2209161600000",
  };
  for (const std::string& change : refused) {
    EXPECT_EQ(client.ErrorOf(Make<RequestResetUserInfo_C2S>("simpleInfo <{}>", change)), ERRPR_PARAM_ERROR) << change;
  }
  client.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <nickName: '读书郎 2' birthday: {}>", now - 3650 * kDay));
  // Before 1970, as a grandparent's may be.
  client.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <birthday: -300000000000>"));
  const auto profile = InfoOf(client).simpleinfo();
  EXPECT_EQ(profile.nickname(), "读书郎 2");
  EXPECT_EQ(profile.birthday(), -300000000000);
}

TEST_F(AccountTest, ListsEveryActionAskedAbout) {
  const Client client = SignIn();
  client.Tell(Make<ReportUserAction_C2S>("actions <action <type: ACTION_READER> finish: true>"));
  const auto question = Make<RequestUserAction_C2S>("actions <type: ACTION_CENSUS> actions <type: ACTION_READER>");
  const auto reply = client.Ask<RequestUserAction_S2C>(question);
  ASSERT_EQ(reply.actions_size(), 2);
  EXPECT_FALSE(reply.actions(0).finish());
  EXPECT_TRUE(reply.actions(1).finish());
  EXPECT_FALSE(SignIn(kOtherPhone).Ask<RequestUserAction_S2C>(question).actions(1).finish());
}

TEST_F(AccountTest, ChangingThePhoneTakesTwoCodesAndAFreeNumber) {
  SignIn("13800000003");
  const Client client = SignIn();
  EXPECT_EQ(client.ErrorOf(PhoneBinding(kOtherPhone)), ERROR_CODE_CHECK_ERROR);
  EXPECT_ANY_THROW(ProvePhone(client, kOtherPhone));
  ProvePhone(client, kPhone);
  EXPECT_EQ(client.ErrorOf(PhoneBinding("13800000003")), ERRPR_SETTING_FINISH_BIND);
  EXPECT_EQ(client.Ask<CommonResult_S2C>(PhoneBinding(kOtherPhone)).params(), "BIND_PHONE");
  EXPECT_EQ(SignIn(kOtherPhone).user, client.user);
  EXPECT_NE(SignIn(kPhone).user, client.user);
}

TEST_F(AccountTest, AGuestWhoBindsAnAccountIsNoLongerOpenedByTheDevice) {
  const auto guestLogin = Make<RequestLogin_C2S>("loginType: LOGIN_BY_GUEST machineCode: 'device'");
  const Client guest{server->Url(), Login(guestLogin).token()};
  EXPECT_TRUE(InfoOf(guest).otherinfo().guest());
  guest.Tell(Make<RequestBindThirdAccount_C2S>("bindType: BIND_WECHAT openId: 'w'"));
  EXPECT_TRUE(InfoOf(guest).otherinfo().finishbindwechat());
  EXPECT_FALSE(Login(Make<RequestLogin_C2S>("loginType: LOGIN_BY_WECHAT openId: 'w'")).isnewuser());
  EXPECT_TRUE(Login(guestLogin).isnewuser());
}

// Whether a phone is taken is told only to whoever holds it, and asked as seldom as the question itself.
TEST_F(AccountTest, BindingAPhoneTellsNobodyElseWhetherItIsTaken) {
  SignIn(kOtherPhone);
  const Client guest{server->Url(),
                     Login(Make<RequestLogin_C2S>("loginType: LOGIN_BY_GUEST machineCode: 'device'")).token()};
  const auto guess = Make<RequestBindThirdAccount_C2S>("bindType: BIND_PHONE phone: '{}' code: '000000'", kOtherPhone);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(guest.ErrorOf(guess), ERROR_CODE_CHECK_ERROR);
  EXPECT_EQ(guest.ErrorOf(guess), ERROR_CODE_SEND_ERROR);
}

TEST_F(AccountTest, DeletionLeavesNothingOfTheUser) {
  const Client client = SignIn();
  const auto addressQuery = Make<RequestQueryUserAddress_C2S>("addressTypeEnum: SYSTEM_ADDRESS");
  client.Tell(
      Make<RequestUserMailAddress_C2S>("name: '明' phone: 1 address: '\"; --' addressTypeEnum: SYSTEM_ADDRESS"));
  EXPECT_EQ(client.Ask<RequestQueryUserAddress_S2C>(addressQuery).address(), "\"; --");
  const std::string picture = Upload(client, "face", Picture(8, 8).EncodeJpeg()).body;

  client.Tell(RequestCancelAccount_C2S());
  EXPECT_EQ(client.ErrorOf(RequestUserInfo_C2S()), ERROR_LOGIN_TOKEN_EXPIRED);
  EXPECT_EQ(Http("GET", picture).status, 404);
  const Client successor = SignIn();
  EXPECT_NE(successor.user, client.user);
  EXPECT_EQ(successor.Ask<RequestQueryUserAddress_S2C>(addressQuery).address(), "");
}

TEST_F(AccountTest, EveryDomainsRowsGoWithTheirUser) {
  server->Transact([](Call& call) {
    for (const Row& row : call.db.Rows(R"(
        SELECT tables.name FROM sqlite_schema AS tables, pragma_table_info(tables.name) AS columns
        WHERE tables.type = 'table' AND lower(columns.name) IN ('user', 'userid') AND NOT EXISTS (
          SELECT 1 FROM pragma_foreign_key_list(tables.name) WHERE "from" = columns.name AND on_delete = 'CASCADE'))")) {
      ADD_FAILURE() << row.Text("name") << " lacks REFERENCES users ON DELETE CASCADE";
    }
  });
}

}  // namespace
}  // namespace server
