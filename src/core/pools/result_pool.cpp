/*
 * Shows feedback marks by reusing the first one that is not in use, and clones another only when
 * all are busy.
 */
#include "core/pools/result_pool.h"

REFLECT(ResultBase, HotFixBaseInheritMono, Die)
REFLECT(ResultPool, Component, Result_Clone)

void ResultBase::Revived(bool, const Ref<SceneObject>&, Callback<>) { SetInUse(true); }
// `SetInUse` is private, so an override has to call this base version; otherwise the mark still
// counts as free and is handed out again while it shows.
void ResultBase::Revived(bool, Vec2, Vec2, Callback<>) { SetInUse(true); }

void ResultBase::SetInUse(bool inUse) {
  isInUse = inUse;
  SetActive(inUse);
}

Ref<ResultBase> ResultPool::SearchUseResult() {
  const auto free = std::ranges::find_if(resultList, [](const auto& result) { return result && !result->IsInUse(); });
  return free != resultList.end() ? *free : resultList.emplace_back(Instantiate(Result_Clone, Host()));
}

void ResultPool::ShowResult(bool res, Vec2 origPos, Vec2 targetPos, Callback<> ua) {
  SearchUseResult()->Revived(res, origPos, targetPos, std::move(ua));
}

void ResultPool::ShowResult(const Ref<SceneObject>& target, bool res, Callback<> ua) {
  SearchUseResult()->Revived(res, target, std::move(ua));
}
