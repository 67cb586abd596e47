#pragma once

#include "core/hooks/account_hooks.h"
#include "engine/base/date_time.h"
#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/io/json.h"
#include "engine/render/sprite.h"
#include "net/protocol/protocol.h"

class Image;

enum class TimeStage { Morning = 1, Noon, Afternoon, Night };

/// Account chores, checks of what the user types, and small answers about the channel, the calendar and the screen.
namespace RuntimeTool {

bool IsTestChannel();
bool IsTestOnlineChannel();
bool IsPreAndroidChannel();
bool IsPreIOSChannel();
bool IsHuaWeiChannel();
bool IsOPPOChannel();
bool IsHuaWeiCP();
/// Whether "PhoneTypeConfig" lists this device's model.
bool IsTopAdapter();

// The calendar
/// From seconds in 10 digits or milliseconds in 13; else the first of all dates.
DateTime ConvertToDateTime(const std::string& timeStamp);
int64_t DateTime2TimeStamp(DateTime dateTime);
int GetAgeByNow(DateTime dtBirthday);
TimeStage GetCurrentTimeStage();
/// The weekday's name; 0 is Sunday.
std::string SetDayText(int dayOfWeek, bool isNeedShowToday);

// The server
/// Shows the error as a simple tip: `msg` if there is one, else the code's text.
void AnalyisErrorCode(int code, const std::string& msg = "");
void RecordTrack(const std::string& trackName, const Json& json = nullptr);
void RequestPhoneCodeC2S(const std::string& phoneNum);
void RequestDiscussPraiseC2S(protocol::DiscussType discussType, int64_t discussId, bool isPraise);
/// Asks whether the user has finished a guide step.
void SendMessageRequestUserAction(protocol::ActionType actionType);
void RequestUserAction(const protocol::Msg_S2C& msg);
/// Reports a guide step as finished.
void SendMessageUserAction(protocol::ActionType actionType);
void ExitLogin();

// Avatars and icons. An avatar that cannot be fetched is replaced by the default for the sex.
SpritePtr GetHeadSpriteWithSex(protocol::Sex sex);
void LoadHeadbySexOrUrl(protocol::Sex sex, const std::string& headUrl, Callback<SpritePtr> callback);
void LoadHeadbySexOrUrl(protocol::Sex sex, const std::string& headUrl, const Ref<Image>& image,
                        Callback<> callback = {});
SpritePtr GetSexIcon(protocol::Sex sex);
SpritePtr GetLoginTypeIcon();

// What the user types
/// True, after an alert, if it holds a banned word.
bool IsIllicitContent(const std::string& content);
bool IsRightTelNum(const std::string& telNum);
/// True if the password is not acceptable.
bool InputPassOnEndEdit(const std::string& passText);
int ByteLength(const std::string& str);
bool IsPostalcode(const std::string& str);
std::string ReduceNickNameToLength(const std::string& str, int length);
/// All but the first and last two characters become stars.
std::string GetxxxString(const std::string& input);

// Numbers and colours
/// Away from zero, to so many decimals.
double RoundUp(float value, int digits);
/// Towards zero, to so many decimals.
float ConvertPointNum(float num, int count);
/// White if it does not parse.
Color TryParseHtmlString(const std::string& hexadecimalColor);
/// By ability: 0, 10, 20, 30 or 40.
Color BrainColor(int num);
Color BrainOutlineColor(int num);
Color AbilityBgHalfColor(int num);

// The screen
/// Null if the text cannot be encoded.
TexturePtr EncodeString2QRCode(const std::string& textForEncoding, int width, int height);
void SetStatusBarActivity(bool isShowBar, bool isFullScreen, bool isLight, bool isShowStatu);
void SetPanelStatusBarColor(bool isWhite, bool isShowStatu = true);
/// Whether the top screen answers the back key.
void SetNodeIsRespondKeyBoard(bool isTrue);

}  // namespace RuntimeTool

namespace ColorUtils {
Color ConvertHexColorToColor(const std::string& hexColor);
/// Half-transparent black or white, whichever stands out against the colour.
std::string GetContrastingColor(const std::string& hexColor);
}  // namespace ColorUtils
