/*
 * Names two kinds of string that share one type, so the compiler cannot tell them apart. The first
 * group holds text ids, which must be resolved to a text before display; the rest are literal
 * Chinese texts, ready to show. Some of the literals are templates with "{0}" or carry rich-text
 * tags.
 */
#pragma once

/// Texts and text ids that have a name in the code.
namespace LanguageConstantUtils {

inline constexpr const char* UNKONW = "31011000010";
inline constexpr const char* TipLanguage35 = "31011000090";
inline constexpr const char* TipLanguage118 = "31011000240";
// Nine digits, while the other ids here have eleven, so code must not assume a fixed length.
inline constexpr const char* REQUESTFALIURE = "100100023";
inline constexpr const char* OthLanguage10 = "10000000000";

inline constexpr const char* MatchLanguage31 = "登录信息已失效";
// A template: 30 gives "30元".
inline constexpr const char* InvoiceLanguage3 = "{0}元";
inline constexpr const char* WRITTEN = "请填写";
inline constexpr const char* OPEN_FROM_OUT = "“Velorin”想要打开“外部应用”";
inline constexpr const char* NodeLanguage7 = "V{0}";
// The limit of 10 characters is only wording here, as is the 60 in the next text. The input checks
// have to be changed along with them.
inline constexpr const char* NodeLanguage47 = "收件人姓名输入字数请保持在10字符以内";
inline constexpr const char* NodeLanguage48 = "详细地址输入字数请保持在60字符以内";
inline constexpr const char* NodeLanguage49 = "邮编输入有误";
inline constexpr const char* NodeLanguage51 = "恭喜！您已获得顶级称号";
inline constexpr const char* NodeLanguage52 = "尚未获得";
inline constexpr const char* NodeLanguage53 = "习惯左手";
inline constexpr const char* NodeLanguage54 = "习惯右手";
inline constexpr const char* TipLanguage120 = "注销成功";
inline constexpr const char* AddLanguage9 = "今日课堂";
inline constexpr const char* AddLanguage10 = "更多阅读器，敬请期待！";
inline constexpr const char* AddLanguage13 = "推荐速度：{0}字/分钟";
inline constexpr const char* AddLanguage14 = "已复制用户ID";
// Carries a colour tag, so it needs a label that reads rich text. `L_20201231_05` is the same
// sentence without the tag, for places that show plain text.
inline constexpr const char* L_20201231_01 = "您成功解锁了<color=#3CB560>【{0}】</color>难度";
inline constexpr const char* L_20201231_02 = "炫耀一下";
inline constexpr const char* L_20201231_03 = "恭喜您！已完成所有关卡";
inline constexpr const char* L_20201231_04 = "分享喜悦";
inline constexpr const char* L_20201231_05 = "您成功解锁了【{0}】难度";
inline constexpr const char* L_20201231_06 = "您已完成最终难度训练";
inline constexpr const char* L_20201231_07 = "收起";
inline constexpr const char* L_20201231_08 = "展开";
inline constexpr const char* L_20201231_09 = "实验相关";
inline constexpr const char* L_20201231_10 = "历史相关";
inline constexpr const char* L_20201231_11 = "地理相关";
inline constexpr const char* L_20201231_12 = "动物相关";
inline constexpr const char* L_20201231_13 = "教育相关";
inline constexpr const char* L_20201231_14 = "文学相关";
inline constexpr const char* L_20201231_15 = "艺术相关";
inline constexpr const char* L_20201231_16 = "植物相关";
// The unit after a number, with size and colour tags around its second half; a plain label would
// show the tags.
inline constexpr const char* SFGJ_Speed = "秒/<size=25><color=#616161>扩散</color></size>";

}  // namespace LanguageConstantUtils
