/*
 * Words the two failures of following a reference, and lends app-long callbacks a service as
 * owner.
 */
#include "engine/base/object.h"

#include <stdexcept>

#include "engine/base/service.h"

void RefBase::ThrowUnreachable() const {
  throw std::logic_error(IsEmpty() ? "followed an empty reference" : "followed a reference to a destroyed object");
}

Owner AppLifetime() {
  struct Lifetime : Object {};
  return &Service<Lifetime>();
}
