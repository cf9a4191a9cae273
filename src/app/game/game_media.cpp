/*
 * Registers the sounds and shows the table before the app is attached to the world.
 */
#include "app/game/game_media.h"

#include "shell/art/table_presenter.h"

// `fonts_` must read the member, as the parameter is already moved from; this relies on `fontDir_`
// being declared first.
GameMedia::GameMedia(std::string fontDir) : fontDir_(std::move(fontDir)), fonts_(fontDir_) {}

void GameMedia::Attach(PeaksSdl::SdlApp& app, Engine::World& world) {
    GameSounds::RegisterAll();
    Art::ShowTable();
    app.Attach(world);
}
