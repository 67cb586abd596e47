/*
 * Collects the names and values that several features must agree on: setting keys, paths,
 * addresses, sprite names, text ids, share titles and colours. What is fixed at build time is a
 * constant; what depends on the device, the settings or the user is a function, evaluated on each
 * call. Several strings are only beginnings or templates, which the caller completes with an id or
 * a number. Changing a key or a resource name here does not rename the stored value or the
 * resource itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/math.h"

/// The vocabulary that features share.
namespace ConstantUtils {

// Keys of stored settings.
inline constexpr const char* TokenKey = "tk";
// These values are the keys under which devices already hold data. With a changed value the app
// looks under a new key and no longer finds what was saved.
inline constexpr const char* TokenTimeKey = "tkt";
inline constexpr const char* VersionKey = "versionNo";
inline constexpr const char* FirstRunKey = "firstRunKey";
inline constexpr const char* ActrivePrivacy = "ActrivePrivacy";
inline constexpr const char* loginChannel = "loginChannel";
inline constexpr const char* LoginTypeWithOutToken = "LoginTypeWithOutToken";
inline constexpr const char* DownloadKey = "downLoadKey";
inline constexpr const char* IsReadSystemMessage = "IsReadSystemMessage";
inline constexpr const char* IsReadInteractMessage = "IsReadInteractMessage";
inline constexpr const char* SystemMessageUnReadCount = "SystemMessageUnReadCount";
inline constexpr const char* InteractMessageUnReadCount = "InteractMessageUnReadCount";
inline constexpr const char* isReadAgreement = "isReadAgreement";
inline constexpr const char* isSetEyeshield = "isSetEyeshield";
inline constexpr const char* IsAchromatopsia = "IsAchromatopsia";
inline constexpr const char* IsSetCalendar = "IsSetCalendar";
inline constexpr const char* TaskReportNodeSaveKey = "TaskReportNodeSaveKey";
inline constexpr const char* TaskReportDateKey = "TaskReportDateKey";
inline constexpr const char* AbilityAnalysisNodeSaveKey = "AbilityAnalysisNodeSaveKey";
inline constexpr const char* SaveCommentCacheKey = "SaveCommentCacheKey";
inline constexpr const char* InputFieldHeight = "InputFieldHeight";
inline constexpr const char* TransBottom = "TransBottom";
inline constexpr const char* IsFinishCommunityMark = "IsFinishCommunityMark";
// The stored key is "IsSendAppInfo", not the constant's name.
inline constexpr const char* SendAppInfo = "IsSendAppInfo";

// Keys of stored settings, to which the user id is appended.
inline constexpr const char* ServerTime = "ServerTime";
// With user id 42 the full key is "BibliographicDetailsNodeNewGuide42", so accounts that share a
// device keep separate values.
inline constexpr const char* BibliographicDetailsNodeNewGuide = "BibliographicDetailsNodeNewGuide";
inline constexpr const char* GuideTrainTarget = "GuideTrainTarget";
inline constexpr const char* fissionActiveTip = "kvoxFissionActiveTip";
// The year is part of the key. A new year in the value starts a fresh record for every user, and
// what was stored under the old key no longer counts.
inline constexpr const char* double11ActiveTip = "mydouble11ActiceTip_2024";
inline constexpr const char* double12ActiveTip = "mydouble12ActiceTip_2024";
inline constexpr const char* newYearActiveTip = "mynewYearActiceTip_2024";
inline constexpr const char* springFesativalActiveTip = "myspringFesativalActiveTip_2025";
inline constexpr const char* schoolOpenActiveTip = "myschoolOpenActiveTip_2025";

// Local paths. Folders end in a slash.
std::string LogErrorPath();
// Unlike its neighbours this is a complete file path, so nothing may be appended to it.
std::string PrintScreenPath();
std::string AudioFolderPath();
std::string VideoFolderPath();
std::string SpriteFolderPath();
// Only a file name; the folder has to be put in front.
inline constexpr const char* BundleInfoConfigName = "Bundle.txt";

// Addresses and contacts; each is a setting.
std::string BookSetImageURL();
/// These two take the lesson's or the game's number at "{0}".
std::string AudioPlayURL();
// For game 7 the filled address ends in "media/game_demo/7.mp4". The placeholder must be replaced
// before the address is used.
std::string AudioPlayGameDemoURL();
// Ends in "?id=", so the id follows directly.
std::string SharePrintScreenUrl();
// Ends in "?", so the caller adds whole name=value pairs.
std::string SharePageUrl();
/// A daily article's page, to which "ArticleId=" and the id are added.
std::string ArticleShareUrl();
/// A course's page, to which its id is added.
std::string CourseShareUrl();
// The bare web host with a closing slash; a path added to it must not begin with another.
std::string WebAddTessary();
// Complete as returned: it already carries the current user's serial number. Ask for it again
// after a change of user.
std::string FissionActiveUrl();
std::string QQServiceNumber();
std::string WechatServiceNumber();
std::string Email();
std::string Official();

inline constexpr const char* BundleIdentifier = "com.brivant.tessary";
// Equal to `appName` but declared separately, so a change to one does not reach the other.
inline constexpr const char* appNamePrefix = "tessary";
inline constexpr const char* appName = "tessary";

// The two tags work as a pair; change them together, along with the texts that contain them.
inline constexpr const char* MultilingualTagStart = "<L>";
inline constexpr const char* MultilingualTagEnd = "</L>";
// Neither symbol is ASCII. In UTF-8 this one takes two bytes and the tick three, so compare whole
// strings and not single `char` values.
inline constexpr const char* WrongSymbol = "×";
inline constexpr const char* RightSymbol = "✓";
inline constexpr float Coefficient = 0.004f;
inline constexpr float MoveScreeCoe = 0.25f;

// Sprite bundles and sprites.
inline constexpr const char* PrivilegeSpriteBundleName = "PrivilegeSprite";
// The capital P in "DisPlay" is part of the bundle's name, here and in the three names below.
inline constexpr const char* GameDisPlayBundleName = "GameDisPlay";
inline constexpr const char* ReaderDisPlayBundleName = "ReaderDisPlay";
inline constexpr const char* ToolDisPlayBundleName = "ToolDisPlay";
inline constexpr const char* AudioDisPlayBundleName = "AudioDisPlay";
inline constexpr const char* BannersBundleName = "Banners";
inline constexpr const char* CommonShareThumbIconName = "common_share_thumb";
inline constexpr const char* DefaultBoyHeadIconName = "common_boy";
inline constexpr const char* DefaultGirlHeadIconName = "common_girl";

// Text ids.
inline constexpr const char* PowerLanguage1 = "31004000050";
// The numbers in these names do not follow the order of the ids: 1 ends in 050, while 2 ends in
// 010. There is no 4 or 6.
inline constexpr const char* PowerLanguage2 = "31004000010";
inline constexpr const char* PowerLanguage3 = "31004000020";
inline constexpr const char* PowerLanguage5 = "31004000030";
inline constexpr const char* PowerLanguage7 = "31004000040";
inline constexpr const char* StatementContent = "31036000060";

// Titles of the share sheet.
inline constexpr const char* ShareArticleDetail = "阅读文章详情";
// These are literal texts, not ids like the group above.
inline constexpr const char* ShareMedalDetail = "勋章详情";
inline constexpr const char* ShareMedalGetNew = "获取新勋章";
inline constexpr const char* SharePayCode = "二维码支付";
inline constexpr const char* ShareRecomment = "推荐给好友";
inline constexpr const char* ShareTaskReport = "报告分享";
inline constexpr const char* ShareReadLabCoop = "Velorin实验室分享";
inline constexpr const char* ShareDataStatistics = "数据统计分享";
inline constexpr const char* ShareNameCard = "我的名片分享";
inline constexpr const char* ShareJoinCommunity = "加入社群";
inline constexpr const char* ShareDownLoadCard = "下载证书";

// The abilities' colours: main, background, and main at a tenth.
inline constexpr Color TottleReader = Color::Rgb(0x3BB560);
inline constexpr Color TottleReaderBg = Color::Rgb(0x2DA752);
// The alpha is byte 26 of 255, about 0.102. The divisor has to stay a float: 26 / 255 in integers
// is 0, which would make the colour fully transparent.
inline constexpr Color TottleReaderHalf = TottleReader.WithAlpha(26 / 255.f);
inline constexpr Color IR = Color::Rgb(0x5F88FF);
inline constexpr Color IRBg = Color::Rgb(0x2559EF);
// Derived from the main colour, so it follows a change there. The background is a value of its own
// and has to be changed by hand.
inline constexpr Color IRHalf = IR.WithAlpha(26 / 255.f);
inline constexpr Color ReadMemory = Color::Rgb(0xFFB852);
inline constexpr Color ReadMemoryBg = Color::Rgb(0xFB9D15);
inline constexpr Color ReadMemoryHalf = ReadMemory.WithAlpha(26 / 255.f);
inline constexpr Color ReadFocus = Color::Rgb(0x4FD0AD);
inline constexpr Color ReadFocusBg = Color::Rgb(0x10BB8D);
inline constexpr Color ReadFocusHalf = ReadFocus.WithAlpha(26 / 255.f);
inline constexpr Color ReadUnderstand = Color::Rgb(0x52A7FF);
inline constexpr Color ReadUnderstandBg = Color::Rgb(0x1F87F3);
inline constexpr Color ReadUnderstandHalf = ReadUnderstand.WithAlpha(26 / 255.f);

// The membership centre's subscriber count starts here and grows by one an interval. Times are seconds.
inline constexpr int64_t VipBeginTime = 1685548800;
// A day after the start, 86400 / 900 = 96 intervals have passed, which gives 143563 + 96 = 143659.
inline constexpr int VipBeginNum = 143563;
// One step every 15 minutes. It serves as a divisor of elapsed time, so it must not be 0; a
// shorter interval also raises the count for all the time already passed.
inline constexpr int VipIntervalTime = 900;

}  // namespace ConstantUtils
