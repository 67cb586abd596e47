/*
 * Registers two plain holders of labels, which have no behaviour of their own.
 */
#include "widgets/time/time_labels.h"

#include "engine/ui/text.h"

REFLECT(DayItem, HotFixBaseInheritMono, num, Finish)
REFLECT(EndTimeText, HotFixBaseInheritMono, text)
