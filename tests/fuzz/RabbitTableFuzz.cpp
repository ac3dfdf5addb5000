// The rabbit price file as a damaged install could hold it: every rabbit keeps a price that is never negative, and
// a rabbit the file gives no price is never free, whatever the player's stock.
#include "FuzzInput.h"
#include "RabbitManager.h"

#include "engine/Engine.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Sandbox : FuzzDir {
    Sandbox() : FuzzDir({"hd/data", "store"}) {
        engine::setLogSink([](const std::string&) {});
        engine::ResourceFinder::getInstance()->setResourceRoot(root.string());
        engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
        engine::UserStore::setDataDirectory((root / "store").string());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Sandbox sandbox;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (RabbitManager::parseTable(text).size() != static_cast<size_t>(RabbitManager::kTableSlots)) std::abort();

    std::ofstream(sandbox.root / "hd/data/rdata.txt", std::ios::binary | std::ios::trunc) << text;
    RabbitManager::purgeInstance();
    const RabbitManager* roster = RabbitManager::shareInstance();
    for (int k = -2; k < RabbitManager::kRabbitCount + 2; ++k) {
        const int price = roster->radishNeed(k);
        if (price < 0) std::abort();
        const bool outside = k < 0 || k >= RabbitManager::kRabbitCount;
        if (outside && price != RabbitManager::kNoPrice) std::abort();
        if (price == RabbitManager::kNoPrice && roster->canGetRabbit(k, INT_MAX)) std::abort();
        for (const int stock : {INT_MIN, -1, 0, INT_MAX})
            if (roster->canGetRabbit(k, stock) != (price != RabbitManager::kNoPrice && stock >= price)) std::abort();
        (void)roster->radishLack(k, INT_MIN);
    }
    RabbitManager::purgeInstance();
    return 0;
}
