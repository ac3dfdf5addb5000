/*
 * Creates helpers autoreleased, so a caller who keeps one must retain it.
 */
#include "ScoreHelper.h"

ScoreHelper* ScoreHelper::create() { return engine::createAutoreleased<ScoreHelper>(); }
