#pragma once

class GameBoard;

// Adds the special cards' rule components to the board's object and registers them with the
// board, which asks them in this order. A new special card is its rule's file pair and one line
// here. Called by the scene builder before the scene wakes.
void AddCardRules(GameBoard& board);
