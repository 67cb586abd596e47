/*
 * Lists the fields that the two clipping components expose to reflection.
 */
#include "engine/ui/mask.h"

REFLECT(RectMask, Component, padding, clipRadius)
REFLECT(Mask, Component, showMaskGraphic)
