/*
 * Reflects the inherited `assets` list, which templates fill by name.
 */
#include "zorl/engine/assets_owner.h"

REFLECT(Zorl::UnityCoreModule::ScriptableObjectOwner, Component, assets)
