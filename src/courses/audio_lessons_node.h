#pragma once

#include <utility>

#include "core/screens/node.h"
#include "engine/io/json.h"
#include "net/protocol/protocol.h"

class AudioPanl;
class Graphic;
class Image;
class Text;
class Toggle;

/// A lesson of a course's page: its number and title, highlighted while it is the one to hear next.
class AudioItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::CourseVideo& courseVideo, const Json* jsonData, int index);

 private:
  void OnClick();

  Ref<Text> indexText, titleText;
  Ref<SceneObject> newMark, finishMark, lockMark;
  protocol::CourseVideo lesson;

  REFLECTED(AudioItem)
};

/// The page of one course: its cover and introduction, its lessons, the price and the way to buy it, and the player.
class AudioLessonsNode : public Node {
 public:
  static void OpenAudioLessonsNode(int courseId);
  /// Empty unless a course page is open.
  static Ref<AudioLessonsNode> Find();

  void Init() override;
  void Close(bool isActiveClose = true) override;
  /// Asks for the lessons and the price again.
  void Send();
  void GoStudy(const protocol::CourseVideo* course);
  void Report(bool isFinish, int courseId, int videoId, int64_t nowTime);
  void ReflshPrice(const protocol::Msg_S2C& msg);
  int CourseId() const { return courseId; }
  /// The records of the last lesson list, each with its row of the table.
  const std::vector<std::pair<protocol::CourseVideo, const Json*>>& Audios() const { return audios; }
  void SetListened(int videoId, int seconds, bool isFinish);

 private:
  /// The course's row: its kind, its texts and what its page offers.
  void ShowCourse();
  void ReadingCourseList(const protocol::Msg_S2C& msg);
  void BuyBtnClick();
  void StartClick() { GoStudy(nullptr); }
  void ShareClick();
  void ShowFailed();
  /// The purchase notice of the course, and the user agreement, to be read before buying.
  void OpenBuyKnow();
  void OpenPrivacy();
  /// Lays out the course's introduction pictures and fetches them one after another.
  void ShowIntroductions();
  void LoadIntroduction(size_t index);

  Ref<Image> cover;
  /// Behind the cover, in the course's own colour.
  Ref<Graphic> coverBg;
  Ref<Text> courseTitle, courseIntro, priceText, historyPriceText, buyLabel;
  Ref<SceneObject> buyBar, startBtn, catalogue, lessonParent, shareBtn, formerPrice, loading, failed, empty;
  Ref<AudioItem> lessonPrefab;
  /// The introduction pictures: a template whose first child is its loading mark, and the column that holds them.
  Ref<Image> introPrefab;
  Ref<SceneObject> introParent;
  std::vector<Ref<Image>> introItems;
  std::vector<std::string> introUrls;
  Ref<Toggle> buyKnowToggle;
  Ref<AudioPanl> audioPanl;
  int courseId = 0;
  bool isBuy = false;
  int scene = 0;
  /// The text id of the course's purchase notice.
  std::string buyKnow;
  const Json* jsonData = nullptr;
  std::vector<std::pair<protocol::CourseVideo, const Json*>> audios;
  /// A video lesson that played to its end is reported once: its close after the end is no second report.
  bool isVideoFinished = false;
  /// A video lesson's place went to the server since the list came.
  bool isListStale = false;

  REFLECTED(AudioLessonsNode)
};
