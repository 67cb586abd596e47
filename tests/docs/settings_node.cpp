/*
 * Registers SettingsNode as a Node, with no members to reflect.
 */
#include "tests/docs/settings_node.h"

REFLECT(SettingsNode, Node)
