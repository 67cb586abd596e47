#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/reading/read_type.h"
#include "engine/render/sprite.h"
#include "util/hot_fix.h"

class LoadedBook;

/// The entrance through which a mode is opened.
enum class ReadingType { None, ReaderTraining, ReaderFree };

/// A mode as the lists see it.
struct ReaderModel {
  int planType = 0, readId = 0, readTypeAbility = 0;
};

/// Answers questions about the reading modes, remembers the current one, and holds the texts of loaded books.
class ReaderManager : public HotFixBase {
 public:
  /// Speed sliders, and the speeds that are stored, count in steps of so many characters a minute.
  static constexpr int kSpeedStep = 10;

  static Ref<ReaderManager> Instance();
  /// Forgets the user's mode and books.
  void Init();

  /// Makes the mode the current one and asks for its detail page, which opens with the reply.
  void RequestReaderDetailC2S(int readerId, ReadingType entrance, const std::string& taskIndex = "");

  /// The rows of "readingconfig", in order. Throws on one that makes no sense.
  static std::vector<ReaderModel> Modes();

  // A mode that has no row gives an empty text, no sprite or 0.
  static std::string GetReaderName(int readerId);
  static std::string GetReaderSubName(int readerId);
  static SpritePtr GetReaderIcon(int readerId);
  static std::string GetReaderTheory(int readerId);
  static std::string GetReaderUseMethod(int readerId);
  /// The seconds for which a finished page stays at the highest speed, and at the lowest.
  static float GetReaderMinResidence(int readerId);
  static float GetReaderMaxResidence(int readerId);
  // In characters a minute.
  static int GetRecommendedSpeed(int readerId);
  static int GetMinSpeed(int readerId);
  static int GetMaxSpeed(int readerId);

  static std::string GetReaderAbilityName(int abilityId);
  static std::string GetReaderAbilitySubName(int abilityId);
  static std::string GetReaderAbilityDescribe(int abilityId);

  struct Introduction {
    std::string info, lv;
  };
  /// A sentence about the mode, and its level. Empty for an unknown one.
  static Introduction GetReadTypeInfoAndLvText(int readerId);
  /// A count of readers: 12345 is "1.2w+".
  static std::string FormatNumber(int number);

  /// The user's speed for a mode in slider steps, within the mode's range; the recommended one until they choose.
  static float StoredSpeed(ReadType mode);
  static void StoreSpeed(ReadType mode, float sliderValue);

  /// The current mode, from 1 to 7, and how it was entered.
  int readerID = 0;
  ReadingType readerType = ReadingType::None;
  std::string curTaskIndex;
  /// The seconds read since the reading page opened.
  int readTime = 0;
  /// Whether the current book is on the user's shelf.
  bool IsRestAddbook = false;
  /// What `BookLoader` has loaded, by the file's path.
  std::map<std::string, std::shared_ptr<LoadedBook>> m_EpubDic;

  REFLECTED(ReaderManager)
};
