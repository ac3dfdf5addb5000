// The player record as a damaged disk or another program could leave it: any bytes under the record's name (and
// under the name early builds used) are opened, read, written and flushed, then opened again.
#include "FuzzInput.h"

#include "engine/core/Log.h"
#include "engine/storage/UserStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/testing/EngineReset.h"

namespace {

const char* const kKeys[] = {"level", "levelpassed", "pStoreRadish", "beststar1", "music", "age", ""};

void touchEveryKind(engine::UserStore* store) {
    long sum = 0;
    for (const char* key : kKeys) {
        sum += store->getIntegerForKey(key, -1);
        sum += store->getBoolForKey(key, true) ? 1 : 0;
        sum += static_cast<long>(store->getStringForKey(key, "x").size());
    }
    store->setIntegerForKey("level", static_cast<int>(sum));
    store->setStringForKey("name", "radish");
    {
        engine::UserStore::Batch batch;
        store->setBoolForKey("music", true);
        store->setIntegerForKey("pStoreRadish", 3);
    }
    store->flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);  // thousands of runs a minute
    (void)quiet;
    char pattern[] = "/tmp/radish-fuzz-store-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 0;
    const std::filesystem::path dir(made);
    const std::vector<std::string> files = cutAtNul(data, size, 2);
    if (!files[0].empty()) std::ofstream(dir / engine::UserStore::fileName(), std::ios::binary) << files[0];
    if (!files[1].empty()) std::ofstream(dir / engine::UserStore::formerFileName(), std::ios::binary) << files[1];

    engine::UserStore::setDataDirectory(dir.string());
    touchEveryKind(engine::UserStore::getInstance());
    engine::test_seam::closeStoreWithoutFlush();  // ended without a last flush: only what was flushed may count
    engine::UserStore::setDataDirectory(dir.string());
    if (engine::UserStore::getInstance()->getIntegerForKey("pStoreRadish", -1) != 3) std::abort();  // flushed, kept
    engine::UserStore::destroyInstance();
    engine::UserStore::setDataDirectory("");

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
