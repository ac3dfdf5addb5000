/*
 * Gives radishes their own store key for BaseProperty's loading and saving.
 */
#include "PropRadish.h"

float PropRadish::getUnitPrice() { return 0.0f; }
float PropRadish::getPackPrice() { return 0.0f; }
std::string PropRadish::getStorageName() { return "pStoreRadish"; }
