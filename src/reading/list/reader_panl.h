#pragma once

#include "core/reading/reader_manager.h"
#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class Graphic;
class Image;
class SuperScroll2;
class Text;
class Toggle;

/// One mode in the list. A tap opens its page for free reading.
class ReaderItem : public HotFixBaseInheritMono {
 public:
  void InitDefault(const ReaderModel& nature);

 private:
  void OpenMode();

  Ref<Image> readerIcon;
  Ref<Text> readerName, readerSubName;
  int readerID = 0;

  REFLECTED(ReaderItem)
};

/// The modes that train one ability.
class ReaderTypeViewItem : public HotFixBaseInheritMono {
 public:
  /// Rows are numbered from 1.
  void DefaultInit(int index, int abilityId, const std::vector<ReaderModel>& readers);

 private:
  Ref<Text> idTxt, NumTxt, abilityTitle;
  Ref<Graphic> idBg;
  Ref<ReaderItem> readerItemPfb;

  REFLECTED(ReaderTypeViewItem)
};

/// The home screen's list of the paced reading modes of the user's plan type, in a row for each ability.
class ReaderPanl : public HotFixBaseInheritMono {
 public:
  /// The server's list, by level, as the last reply that held any gave it.
  const std::map<protocol::ReaderType, std::vector<protocol::ReaderListGenre>>& AllReaders() const {
    return allReaders;
  }

 private:
  void OnStart() override;
  void ShowHelpInfo();
  /// Asks for the server's list a moment after the rows are built; the wait outlives the panel.
  void SendRequest();
  static Routine AskForList(Ref<ReaderPanl> panel);
  void RequestReaderListS2C(const protocol::RequestReaderList_S2C& msg);

  Ref<ReaderTypeViewItem> viewItemPfb;
  std::map<protocol::ReaderType, std::vector<protocol::ReaderListGenre>> allReaders;

  REFLECTED(ReaderPanl)
};

/// Three pages on how the reading modes build on one another.
class ReadIntroducePanl : public SecondaryWindow {
 private:
  void OnEnableImpl() override;
  void PalyAnimEvent(const Ref<SceneObject>& page);

  Ref<SuperScroll2> scrollView;
  std::vector<Ref<Toggle>> tips;
  /// On each page, the span that the eye takes in at a glance.
  std::vector<Ref<SceneObject>> glances;

  REFLECTED(ReadIntroducePanl)
};
