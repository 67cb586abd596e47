#pragma once

#include "engine/ui/scroll_view.h"
#include "widgets/scroll/pager.h"

/// A pager that follows the finger and, on release, centres whichever page is nearest the middle.
class PanelScrollRectCenter : public Pager {
 public:
  PanelScrollRectCenter();

  /// Makes a page current; an empty one means the first. False when there are no pages.
  bool SetCenter(const Ref<SceneObject>& center, bool isPlayAnimation);
  Ref<SceneObject> GetCenter() const;
  void NextPage();
  void GoToFirstPage();
  /// The current page's place among its siblings; -1 before there is one.
  int CurrentIndex() const { return currentIndex; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override { return m_bEnbleDrag && Pager::WantsDrag(event); }

  bool m_bEnbleDrag = true;

 protected:
  void OnEnable() override;
  void OnStart() override;
  /// The page that a drag ends on, unless it was a flick.
  virtual Ref<SceneObject> PageAfterDrag() const { return GetCenter(); }

 private:
  Routine CenterNearest();
  Routine AutoAdvance();

  /// Centres the nearest page whenever it is shown.
  bool defaultFirst = true;
  bool isAutoLoop = false;
  /// Wraps endlessly while it is dragged.
  bool isCircle = false;
  int currentIndex = -1;
  /// The page in the middle when the drag began, which a flick turns from.
  Ref<SceneObject> pageBeforeDrag;
  Routine autoAdvance, firstCentering;

  REFLECTED(PanelScrollRectCenter)
};

/// A centring pager that hands the drags across its direction to a named scroll view, and can centre by a marker.
class CombinedPanelScrollRect : public PanelScrollRectCenter {
 public:
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override;

 private:
  Ref<SceneObject> PageAfterDrag() const override;

  OptionalRef<ScrollView> parentScroll;
  bool isScrollSelf = false;
  /// A drag ends on the page that lies under `center`.
  bool isCenter = false;
  OptionalRef<SceneObject> center;

  REFLECTED(CombinedPanelScrollRect)
};

/// A scroll view that hands the drags across its direction to both a pager and another scroll view.
class CombinedChildScrollRect : public ScrollView {
 public:
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override;

 private:
  void PassOn(void (DragHandler::*step)(const PointerEvent&), const PointerEvent& event);

  OptionalRef<ScrollView> parentScroll;
  OptionalRef<PanelScrollRectCenter> panelScrollRect;
  bool isScrollSelf = false;

  REFLECTED(CombinedChildScrollRect)
};
