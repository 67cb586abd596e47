/*
 * Routes each request by its protocol id under one mutex: refused while closed, else failed, else
 * held, else handed to the backend. The maps share that id as key, so a hold or failure covers
 * both roads. `Submit` and `Release` call the backend only after unlocking, so a slow answer does
 * not block other requests.
 */
#include "server/transport/dispatcher.h"

namespace server {

void Dispatcher::Submit(Road road, std::string client, Msg_C2S request, Receiver receiver) {
  const int id = request.protoid();
  std::optional<ErrorCode> failure;
  {
    const std::lock_guard lock(mutex);
    // Counted and recorded before any decision, so refused, failed and held requests appear too.
    ++received[id];
    if (recorded && road == Road::Gate) recorded->push_back(request);
    if (!isOpen) {
      failure = TRANSPORT_FAILURE;
    } else if (failures.contains(id)) {
      failure = failures.at(id);
    } else if (holds.contains(id)) {
      return holds.at(id).push_back({road, std::move(client), std::move(request), std::move(receiver)});
    }
  }
  // An id failed with `TRANSPORT_FAILURE` looks the same to its receiver as a closed dispatcher.
  if (failure == TRANSPORT_FAILURE) return receiver(std::nullopt);
  receiver(failure ? Answer{FailureOf(request, *failure)} : backend.Handle(request, client));
}

void Dispatcher::Hold(int id) {
  const std::lock_guard lock(mutex);
  failures.erase(id);
  // Holding an id twice keeps the requests that already wait.
  holds.try_emplace(id);
}

void Dispatcher::Fail(int id, ErrorCode code) {
  const std::lock_guard lock(mutex);
  // Wins over a hold for later requests; those already held stay until `Release` or `SetOpen`.
  failures[id] = code;
}

void Dispatcher::Release(int id) {
  std::unique_lock lock(mutex);
  failures.erase(id);
  // Takes out the hold with its list, so requests arriving from now on may overtake the held ones.
  const auto hold = holds.extract(id);
  lock.unlock();
  if (!hold) return;
  for (const Held& held : hold.mapped()) held.receiver(backend.Handle(held.request, held.client));
}

void Dispatcher::SetOpen(bool open) {
  const std::lock_guard lock(mutex);
  isOpen = open;
  for (auto& [id, waiting] : holds) {
    // Empties the list but keeps its key, so the id is still held afterwards.
    for (const Held& held : std::exchange(waiting, {})) held.receiver(std::nullopt);
  }
}

int Dispatcher::HeldAtGate() const {
  const std::lock_guard lock(mutex);
  int count = 0;
  for (const auto& [id, waiting] : holds)
    count += static_cast<int>(std::ranges::count(waiting, Road::Gate, &Held::road));
  return count;
}

void Dispatcher::Record() {
  const std::lock_guard lock(mutex);
  recorded.emplace();
}

std::vector<Msg_C2S> Dispatcher::Recorded() {
  const std::lock_guard lock(mutex);
  std::vector<Msg_C2S> requests = std::move(recorded).value_or(std::vector<Msg_C2S>());
  // Moving the vector out leaves the optional engaged; without the reset, recording would go on.
  recorded.reset();
  return requests;
}

int Dispatcher::ReceivedCount(int id) const {
  const std::lock_guard lock(mutex);
  return received.contains(id) ? received.at(id) : 0;
}

}  // namespace server
