/*
 * Registers the outline under its own name, without fields of its own.
 */
#include "widgets/shapes/graphic_outline.h"

REFLECT(UGUIExtend::GraphicOutline, Outline)
