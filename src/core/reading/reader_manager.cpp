/*
 * Answers questions about the reading modes from the configuration tables, requests a reader's
 * details from the server, and keeps each user's reading speed on the device. Most getters look up
 * one column by the mode's or ability's id and give empty text or 0 when there is nothing usable.
 * `Modes` is the strict one and throws on a bad row. Stored speeds count steps of `kSpeedStep`,
 * while the tables hold words per minute.
 */
#include "core/reading/reader_manager.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "util/json_utils.h"

REFLECT(ReaderManager, HotFixBase, readerID, curTaskIndex, readTime, IsRestAddbook)

namespace {

constexpr int kClassical = static_cast<int>(ReadType::CLASSICALREADING);

struct Benefit {
  const char *effect, *span, *level;
};
// The index is the mode's id less one, so the six entries serve ids 1 to 6. The classical mode, 7,
// has no entry and must be handled before the lookup.
constexpr Benefit kBenefits[] = {{"提升专注水平", "一目一词", "入门级"}, {"扩大词后知觉广度", "一目一词", "入门级"},
                                 {"扩大横向视野", "一目一句", "进阶级"}, {"快速识别文字", "一目一句", "进阶级"},
                                 {"扩大横纵视野", "一目一段", "精通级"}, {"让你学会跳读", "一目一段", "精通级"}};

std::string Cell(const char* table, const char* idColumn, int id, const char* column) {
  return Tr(CommonConfigManager::GetValueByKey(table, idColumn, ToString(id), column).value_or(""));
}

std::string ModeText(int readerId, const char* column) {
  return Cell(ConfigConstantUtils::ReadingConfig, "ReadingID", readerId, column);
}

/// Of a list, the first.
double ModeNumber(int readerId, const char* column) {
  // "200,300" gives 200, and text that is no number gives 0.
  return TryParseDouble(Split(ModeText(readerId, column), ",").front()).value_or(0);
}

std::string AbilityText(int abilityId, const char* column) {
  return Cell(ConfigConstantUtils::ReadingAbilityConfig, "AbilityID", abilityId, column);
}

// The user's id is part of the key, so accounts on one device keep separate speeds: for user "42",
// line reading is stored under "LINEREADING42".
std::string SpeedKey(ReadType mode) { return NameOf(mode) + UserInfoModel::Instance()->UserId(); }

}  // namespace

Ref<ReaderManager> ReaderManager::Instance() { return &Service<ReaderManager>(); }

// Clears the state of the current reader and its task; the stored speeds stay.
void ReaderManager::Init() {
  HOTFIX();
  readerID = readTime = 0;
  readerType = ReadingType::None;
  curTaskIndex.clear();
  m_EpubDic.clear();
}

void ReaderManager::RequestReaderDetailC2S(int readerId, ReadingType entrance, const std::string& taskIndex) {
  HOTFIX(readerId, entrance, taskIndex);
  readerID = readerId;
  readerType = entrance;
  // An empty index keeps the earlier one, so a caller without a task does not wipe it.
  if (!taskIndex.empty()) curTaskIndex = taskIndex;
  protocol::RequestReaderDetail_C2S request;
  request.set_readerid(readerId);
  request.set_entrancetype(static_cast<int>(entrance));
  MessageProcessor::SendHttpMessage(request);
}

std::vector<ReaderModel> ReaderManager::Modes() {
  std::vector<ReaderModel> modes;
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::ReadingConfig)) {
    const int id = TryGetInt(row, "ReadingID");
    // Other code relies on these limits: ids index fixed arrays, and `StoredSpeed` clamps between
    // the two speeds, which needs the lower one first. One bad row fails the whole list.
    if (id < 1 || id > kClassical || GetMinSpeed(id) < kSpeedStep || GetMinSpeed(id) >= GetMaxSpeed(id))
      throw std::runtime_error(Format("reading mode {0} has a wrong id or range of speeds", id));
    modes.push_back({TryGetInt(row, "PlanType"), id, TryGetInt(row, "ReadingAbilityMainType")});
  }
  return modes;
}

std::string ReaderManager::GetReaderName(int readerId) {
  return readerId == kClassical ? "经典" : ModeText(readerId, "ReadingName");
}

SpritePtr ReaderManager::GetReaderIcon(int readerId) {
  const std::string name = ModeText(readerId, "ReadingDisplaySpriteFileName");
  // Without a file name there is no picture, and the bundles are not asked.
  if (name.empty()) return nullptr;
  const auto bundles = BundleManager::Instance();
  return bundles->GetSprite(name, bundles->GetSpriteBundle(ConstantUtils::ReaderDisPlayBundleName));
}

std::string ReaderManager::GetReaderSubName(int readerId) { return ModeText(readerId, "ReadingSubName"); }
std::string ReaderManager::GetReaderTheory(int readerId) { return ModeText(readerId, "GameDescription"); }
std::string ReaderManager::GetReaderUseMethod(int readerId) { return ModeText(readerId, "ReadingUsage"); }
float ReaderManager::GetReaderMinResidence(int readerId) { return ModeNumber(readerId, "MinResidenceTime"); }
float ReaderManager::GetReaderMaxResidence(int readerId) { return ModeNumber(readerId, "MaxResidenceTime"); }
// The three speeds are cut to whole numbers, whereas the residence times above keep their
// fractions.
int ReaderManager::GetRecommendedSpeed(int readerId) { return ModeNumber(readerId, "RecommendedSpeed"); }
int ReaderManager::GetMinSpeed(int readerId) { return ModeNumber(readerId, "MinSpeed"); }
int ReaderManager::GetMaxSpeed(int readerId) { return ModeNumber(readerId, "MaxSpeed"); }

std::string ReaderManager::GetReaderAbilityName(int abilityId) { return AbilityText(abilityId, "AbilityName"); }
std::string ReaderManager::GetReaderAbilitySubName(int abilityId) { return AbilityText(abilityId, "AbilitySubtitle"); }
std::string ReaderManager::GetReaderAbilityDescribe(int abilityId) {
  return AbilityText(abilityId, "AbilityIntroduce");
}

ReaderManager::Introduction ReaderManager::GetReadTypeInfoAndLvText(int readerId) {
  if (readerId == kClassical)
    return {"使用速读模式训练一段时间后，回归经典阅读模式可用来检验阅读速度和理解效率的提升效果。", "经典"};
  // Keeps the index below within the table; an unknown id gets an empty introduction.
  if (readerId < 1 || readerId > kClassical) return {};
  const Benefit& benefit = kBenefits[readerId - 1];
  return {Format("{0}速读模式可以{1}，帮你实现{2}。阅读速度最高可达{3}字/分钟。", GetReaderName(readerId),
                 benefit.effect, benefit.span, GetMaxSpeed(readerId)),
          benefit.level};
}

std::string ReaderManager::FormatNumber(int number) {
  constexpr float kTenThousand = 10'000;
  // 9999 stays "9999", 10000 becomes "1.0w+" and 12345 becomes "1.2w+".
  return number < kTenThousand ? ToString(number) : Format("{0:F1}w+", number / kTenThousand);
}

// Returns steps, as the slider uses them, and not words per minute. Suppose a step of 50 and
// speeds from 100 to 1000, with 300 recommended: with nothing stored the result is 6, and a stored
// 30 is clamped to 20.
float ReaderManager::StoredSpeed(ReadType mode) {
  const int id = static_cast<int>(mode);
  const std::string key = SpeedKey(mode);
  // A stored value above even the top speed in words is deleted, so the recommended speed takes
  // over instead of the maximum.
  if (Prefs::GetFloat(key) > GetMaxSpeed(id)) Prefs::DeleteKey(key);
  const auto steps = [](float speed) { return speed / kSpeedStep; };
  return std::clamp(Prefs::GetFloat(key, steps(GetRecommendedSpeed(id))), steps(GetMinSpeed(id)),
                    steps(GetMaxSpeed(id)));
}

// Expects steps and stores them unchecked; the limits are applied when `StoredSpeed` reads them,
// so a later change of the table still takes effect.
void ReaderManager::StoreSpeed(ReadType mode, float sliderValue) { Prefs::SetFloat(SpeedKey(mode), sliderValue); }
