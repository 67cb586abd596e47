/*
 * Registers `TabPanel` for reflection, with no members listed.
 */
#include "core/screens/tab_panel.h"

REFLECT(TabPanel, HotFixBaseInheritMono)
