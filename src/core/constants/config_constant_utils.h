/*
 * Gives the shared tables one spelling in code, so that a mistyped name fails to compile instead
 * of failing as an unknown string at run time. The values are not uniform: some are all lower
 * case, some are capitalised, and a few differ from the constant's own name. The closing group
 * holds keys for stored settings, which share the namespace but must not be passed where a table's
 * name is expected.
 */
#pragma once

/// The names of the shared tables.
namespace ConfigConstantUtils {

// These are plain character pointers, so `==` between one and another string compares addresses.
// Compare the text through `std::string` or `std::string_view`.
inline constexpr const char* AbilityEvaluateConfig = "AbilityEvaluateConfig";
inline constexpr const char* AdolesceMedal = "adolescemedal";
inline constexpr const char* EducationNameConfig = "educationnameconfig";
// The value begins in lower case, unlike the constant. Keep the value's case when renaming the
// constant.
inline constexpr const char* FirstAnalysisConfig = "firstAnalysisConfig";
inline constexpr const char* GameAbilityConfig = "gameabilityconfig";
inline constexpr const char* GameAbilityIconsConfig = "gameabilityiconsconfig";
inline constexpr const char* GameConfig = "gameconfig";
inline constexpr const char* GameGradeConfig = "gamegradeconfig";
// The value has no "New" in it, so search for both spellings when tracing this table.
inline constexpr const char* GameNew10RoundConfig = "Game10RoundConfig";
inline constexpr const char* HobbyNameConfig = "hobbynameconfig";
inline constexpr const char* IllicitTxtConfig = "IllicitTxtConfig";
inline constexpr const char* LanguageConfig = "LanguageConfig";
// Constant and value share no word: the table is known as "NationalPrizePool2".
inline constexpr const char* LuckyNineGridsConfig = "NationalPrizePool2";
inline constexpr const char* LuckyPriceConfig = "LuckyPriceConfig";
inline constexpr const char* NormalDistributionZ_Chart = "NormalDistributionZ_Chart";
inline constexpr const char* PortraitQuestionConfig = "PortraitQuestionConfig";
inline constexpr const char* PrefaceConfig = "PrefaceConfig";
inline constexpr const char* ProfessionNameConfig = "professionnameconfig";
inline constexpr const char* QuestionAgeConfig = "questionageconfig";
inline constexpr const char* QuestionAssessConfig = "questionassessconfig";
inline constexpr const char* ReaderMedal = "readermedal";
inline constexpr const char* ReadingAbilityConfig = "readingabilityconfig";
inline constexpr const char* ReadingAbilityIconsConfig = "readingabilityiconsconfig";
// The value is "BookConfig", without the "Reading" that its neighbours keep.
inline constexpr const char* ReadingBookConfig = "BookConfig";
inline constexpr const char* ReadingConfig = "readingconfig";
inline constexpr const char* ReadingLiteratureConfig = "ReadingLiteratureConfig";
inline constexpr const char* ReadingMusicConfig = "ReadingMusicConfig";
inline constexpr const char* ReadingTopicsConfig = "ReadingTopicsConfig";
inline constexpr const char* ReadingUserEvaluateConfig = "ReadingUserEvaluateConfig";
inline constexpr const char* ReportHabitConfig = "ReportHabitConfig";
inline constexpr const char* ShopConfig = "ShopConfig";
inline constexpr const char* SystemErrorConfig = "SystemErrorConfig";
inline constexpr const char* TitleConfig = "TitleConfig";
inline constexpr const char* ToolConfig = "toolconfig";
inline constexpr const char* TrainMedal = "trainmedal";
inline constexpr const char* VSRTQAConfig = "VSRTQAConfig";
inline constexpr const char* VSRTSubjectConfig = "VSRTSubjectConfig";
inline constexpr const char* VipRightConfig = "VipRightConfig";
inline constexpr const char* VipSkuConfig = "VipSkuConfig";
inline constexpr const char* activityMedal = "ActivityMedal";

// Not tables: the stored-setting keys of the campaign pop-ups.
inline constexpr const char* isPopupUniteCoupon = "isPopupUniteCoupon";
inline constexpr const char* isShowActivityLandingPage = "isShowActivityLandingPage";
inline constexpr const char* isShowActivityPopup = "isShowActivityPopup";
// This key is also the beginning of the next one, so a search by prefix would match both.
inline constexpr const char* lastShowActiveIds = "lastShowActiveIds";
inline constexpr const char* lastShowActiveIdsDate = "lastShowActiveIdsDate";

}  // namespace ConfigConstantUtils
