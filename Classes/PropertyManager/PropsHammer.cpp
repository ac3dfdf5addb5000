/*
 * Gives hammers their own store key for BaseProperty's loading and saving.
 */
#include "PropsHammer.h"

float PropsHammer::getUnitPrice() { return 0.0f; }
float PropsHammer::getPackPrice() { return 0.0f; }
std::string PropsHammer::getStorageName() { return "pStoreHammer"; }
