#pragma once

#include "games/framework/bot_moves.h"

class Driver;

enum class PlayerSkill { Good, Bad };

/// Starts a game for the signed-in user as its detail screen would, past its lesson, and waits for it to open. The
/// grade is opened on the embedded server first, for a developer may try any. A game of variants asks for one, unless
/// `GameManager::isReplay` says that the player has chosen.
/// Without `countsGameMedals`, the play counts none of the medals that the game counts itself, as a developer's
/// choice of a game does; the server's own it counts all the same.
void StartGame(Driver& driver, int gameId, int grade, protocol::GameMode mode = protocol::GAME_MODE_FREE,
               bool countsGameMedals = true);

/// Answers the running round of any game with the move that the game registered, right or wrong as the skill says. It
/// ends in the frame that handles the release. False when the game is not ready for an answer, or when the last move
/// began less than a child's quickest answer ago, and then no frame has passed.
bool MakeMove(Driver& driver, PlayerSkill skill);
/// Plays one gesture through the real input path.
void Perform(Driver& driver, const Games::BotMove& move);
