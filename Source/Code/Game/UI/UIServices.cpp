/*
 * Connects the menus to the game, the race and the platform services through pointers set from
 * outside. Nothing here owns them, so whoever sets one must clear it before the object goes. The
 * helpers still work, or do nothing, without a game.
 */
#include "Code/Game/UI/UIServices.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Time.h"

namespace Axle::UIServices {
namespace {

WorldLocal<IGame*> s_game{nullptr};
WorldLocal<IRace*> s_race{nullptr};
WorldLocal<IServices*> s_services{nullptr};
WorldLocal<std::function<IRace*()>> s_raceSource{};
WorldLocal<IServices> s_neutral{};

} // namespace

IGame* Game() {
    return *s_game;
}

void SetGame(IGame* game) {
    *s_game = game;
}

IServices& Services() {
    // Callers always get a reference: the neutral IServices stands in until one is set.
    return *s_services ? **s_services : *s_neutral;
}

void SetServices(IServices* services) {
    *s_services = services;
}

IRace* Race() {
    // A race set directly wins over the source, which is asked again on each call.
    if (*s_race) {
        return *s_race;
    }
    return *s_raceSource ? (*s_raceSource)() : nullptr;
}

void SetRaceSource(std::function<IRace*()> source) {
    *s_raceSource = std::move(source);
}

void SetRace(IRace* race) {
    *s_race = race;
}

void Pause() {
    if (IGame* game = Game()) {
        game->Pause();
    } else {
        Time::SetScale(0.0f);
    }
}

void Unpause() {
    if (IGame* game = Game()) {
        game->Unpause();
    } else {
        // Restores normal speed, whatever the scale was before Pause.
        Time::SetScale(1.0f);
    }
}

void SetGameRendering(bool enabled) {
    if (IGame* game = Game()) {
        game->SetGameRendering(enabled);
    }
}

bool IsBeta() {
    const IGame* game = Game();
    return game && game->IsBeta();
}

void PlayButtonClick() {
    if (IGame* game = Game()) {
        game->PlayButtonClick();
    }
}

} // namespace Axle::UIServices
