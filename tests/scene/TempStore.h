// A fresh user store in its own temporary directory for each test, and a fresh props inventory and roster.
#pragma once

#include "PropsPackage.h"
#include "RabbitManager.h"

#include "engine/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include "engine/testing/EngineReset.h"

class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/radish-store-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir_ = made ? made : "/tmp/radish-store-fallback";
        engine::UserStore::setDataDirectory(dir_);
        PropsPackage::purgeInstance();
        RabbitManager::purgeInstance();
    }
    ~TempStore() {
        PropsPackage::purgeInstance();
        RabbitManager::purgeInstance();
        engine::test_seam::closeStoreWithoutFlush();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    /// The directory holding the store file.
    [[nodiscard]] const std::string& dir() const { return dir_; }
    /// Closes and reopens the store and drops the inventory and the roster, as a new process would.
    void restart() {
        PropsPackage::purgeInstance();
        RabbitManager::purgeInstance();
        engine::UserStore::setDataDirectory(dir_);
    }
    static engine::UserStore* store() { return engine::UserStore::getInstance(); }
    static int get(const std::string& key, int def = 0) { return store()->getIntegerForKey(key.c_str(), def); }
    static void set(const std::string& key, int v) {
        store()->setIntegerForKey(key.c_str(), v);
        store()->flush();
    }

private:
    std::string dir_;
};
