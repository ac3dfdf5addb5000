/*
 * Gives bombs their own store key for BaseProperty's loading and saving.
 */
#include "PropsBomb.h"

float PropsBomb::getUnitPrice() { return 0.0f; }
float PropsBomb::getPackPrice() { return 0.0f; }
std::string PropsBomb::getStorageName() { return "pStoreBomb"; }
