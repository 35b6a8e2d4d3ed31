#pragma once

// Makes the game's classes known to the player by name (the movie's document class first).
void registerGameClasses();
