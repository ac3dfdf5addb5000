/*
 * Supplies a fixed storage key and zero prices through BaseProperty's overrides.
 */
#include "PropsTime.h"

float PropsTime::getUnitPrice() { return 0.0f; }
float PropsTime::getPackPrice() { return 0.0f; }
std::string PropsTime::getStorageName() { return "pStoreTime"; }
