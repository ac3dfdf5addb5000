/*
 * Gives gold its own store key, which BaseProperty loads and saves by.
 */
#include "PropGold.h"

float PropGold::getUnitPrice() { return 0.0f; }
float PropGold::getPackPrice() { return 0.0f; }
std::string PropGold::getStorageName() { return "pStoreGold"; }
