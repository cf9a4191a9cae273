#pragma once

namespace Engine {
class GameObject;
}
class AudioManager;

// Adds the sound service to a long-lived object: its four players on the mixer's groups and the
// designer's clips for every sound of the game (the clips of shell/game_sounds.h).
AudioManager& BuildSoundService(Engine::GameObject& root);
