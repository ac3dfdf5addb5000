#include "ScoreHelper.h"

ScoreHelper* ScoreHelper::create() {
    auto* h = new ScoreHelper();
    if (!h->init()) {
        delete h;
        return nullptr;
    }
    h->autorelease();
    return h;
}
