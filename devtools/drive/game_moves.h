#pragma once

#include "games/framework/bot_moves.h"

class Driver;

enum class PlayerSkill { Good, Bad };

/// Answers the running round of any game with the move that the game registered, right or wrong as the skill says. It
/// ends in the frame that handles the release. False when the game is not ready for an answer, and then no frame has
/// passed.
bool MakeMove(Driver& driver, PlayerSkill skill);
/// Plays one gesture through the real input path.
void Perform(Driver& driver, const Games::BotMove& move);
