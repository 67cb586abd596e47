#pragma once

class Driver;

enum class PlayerSkill { Good, Bad };

/// Answers the running round of any game with one real tap, right or wrong as the skill says. It ends in the frame that
/// handles the release. False when the game is not ready for an answer, and then no frame has passed.
bool MakeMove(Driver& driver, PlayerSkill skill);
