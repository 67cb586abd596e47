/*
 * Ties the name "phone" to the simulated phone's installer through a static object.
 */
#include "core/feature.h"
#include "phone/simulated_phone.h"

namespace {

const Feature kPhone("phone", SimulatedPhone::Install);

}  // namespace
