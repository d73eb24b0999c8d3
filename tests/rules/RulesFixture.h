// Shared set-up of the rules tests: the game fixture's fresh DataManager over an empty writable directory,
// and a compact way to lay out a board.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataManager.h"
#include "support/GameFixture.h"

class RulesTest : public GameFixture<> {
  protected:
    void SetUp() override;

    // Lays out cells 0, 1, 2, ... from tokens such as "B3" (weapon level 3), "Y1", "R4"; "--" leaves a cell
    // empty. Starts from an empty board.
    void layBoard(const std::vector<std::string>& tokens);
    // Units 0..6 at these levels.
    void setUnitLevels(const std::vector<int>& levels);
    void endTutorial() { dm->setTutorialState(23); }

    DataManager* dm = nullptr;
};
