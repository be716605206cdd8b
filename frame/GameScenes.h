#pragma once
/// Registers every scene of the game with the engine's scene manager.
void RegisterGameScenes();
