#pragma once
namespace np {
class ScenarioPlayer;
// Every step the README lists, from every part of the game.
void addAllSteps(ScenarioPlayer& player);
} // namespace np
