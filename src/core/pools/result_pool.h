#pragma once

#include "util/hot_fix.h"

/// A feedback mark that `ResultPool` shows and takes back.
class ResultBase : public HotFixBaseInheritMono {
 public:
  virtual void Revived(bool result, const Ref<SceneObject>& target, Callback<> action);
  virtual void Revived(bool result, Vec2 origPos, Vec2 targetPos, Callback<> action);
  virtual void Die() { SetInUse(false); }
  bool IsInUse() const { return isInUse; }

 private:
  void SetInUse(bool inUse);

  bool isInUse = false;

  REFLECTED(ResultBase)
};

/// Reuses feedback marks.
class ResultPool : public Component {
 public:
  /// A free result, made if need be.
  Ref<ResultBase> SearchUseResult();
  void ShowResult(bool res, Vec2 origPos, Vec2 targetPos, Callback<> ua = {});
  void ShowResult(const Ref<SceneObject>& target, bool res, Callback<> ua = {});

 private:
  Ref<ResultBase> Result_Clone;
  std::vector<Ref<ResultBase>> resultList;

  REFLECTED(ResultPool)
};
