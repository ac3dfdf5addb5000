// The browser's record storage and page address, through Emscripten's file system and JavaScript.
#include "engine/backend/sdl/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace sdl {
namespace web {
namespace {

// clang-format off
// Clearing the site's data while the page is open closes IndexedDB's connection under IDBFS, which keeps
// using it: every later write would fail, and one made between its two transactions would throw where
// nothing catches it. So a connection that closes is forgotten (the next write opens a fresh store), and
// a throw inside a write is handed to the write's callback.
EM_JS(void, radishWatchRecordConnection, (), {
    var openStore = IDBFS.getDB;
    IDBFS.getDB = function(name, callback) {
        openStore(name, function(err, db) {
            if (db && !db.radishWatched) {
                db.radishWatched = true;
                var forget = function() {
                    if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
                };
                db.addEventListener("close", forget);
                db.addEventListener("versionchange", function() {
                    db.close();
                    forget();
                });
            }
            callback(err, db);
        });
    };
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function(src, dst, callback) {
        try {
            reconcile(src, dst, callback);
        } catch (e) {
            callback(e);
        }
    };
});

EM_JS(void, radishMountRecord, (const char* dir), {
    var path = UTF8ToString(dir);
    Module.radishRecordLoaded = false;
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        out("record: cannot mount " + path + " on IndexedDB (" + e + "); progress is kept for this visit only");
        Module.radishRecordLoaded = true;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) out("record: cannot read IndexedDB (" + err + "); starting from an empty record");
        Module.radishRecordLoaded = true;
    });
});

EM_JS(int, radishRecordLoaded, (), { return Module.radishRecordLoaded ? 1 : 0; });

// One write-back at a time: a request during one runs once it ends, so the last flush always lands. A
// write that fails is tried once more on a fresh connection (the store may have been cleared away).
EM_JS(void, radishSaveRecord, (const char* dir), {
    var path = UTF8ToString(dir);
    if (Module.radishSaving) {
        Module.radishSaveAgain = true;
        return;
    }
    Module.radishSaving = true;
    var run = function(retry) {
        Module.radishSaveAgain = false;
        FS.syncfs(false, function(err) {
            if (err && retry) {
                delete IDBFS.dbs[path];
                run(false);
                return;
            }
            if (err) out("record: cannot write IndexedDB (" + err + "); the last progress may be lost");
            Module.radishSaveFailing = !!err;
            Module.radishSaves = (Module.radishSaves || 0) + 1;
            if (Module.radishSaveAgain) run(true); else Module.radishSaving = false;
        });
    };
    run(true);
});

EM_JS(int, radishSaveFailing, (), { return Module.radishSaveFailing ? 1 : 0; });

EM_JS(int, radishMusicLanded, (), { return Module.radishMusicLanded ? 1 : 0; });

EM_JS(void, radishAskForPersistentStorage, (), {
    if (!navigator.storage || !navigator.storage.persist) {
        out("record: this browser cannot be asked to keep the record; it may evict it under storage pressure");
        return;
    }
    navigator.storage.persist().then(function(granted) {
        if (!granted) out("record: the browser did not grant persistent storage; it may evict the record under storage pressure");
    }, function() {});
});

EM_JS(void, radishOpenTab, (const char* url), {
    var address = UTF8ToString(url);
    var tab = window.open(address, "_blank");
    if (tab) tab.opener = null;
    else out("openURL: the browser blocked the new tab for " + address);
});

EM_JS(char*, radishPageQuery, (), {
    var query = (typeof location !== "undefined" && location.search) ? location.search.substring(1) : "";
    var size = lengthBytesUTF8(query) + 1;
    var copy = _malloc(size);
    stringToUTF8(query, copy, size);
    return copy;
});
// clang-format on

// The resource directory the game sets ("hd"), whose pages the site keeps beside the game's page.
std::string packagedPagePrefix() { return std::string("file://") + kPackageRoot + "/hd/"; }

}  // namespace

std::string siteAddress(const std::string& url) {
    const std::string prefix = packagedPagePrefix();
    return url.compare(0, prefix.size(), prefix) == 0 ? url.substr(prefix.size()) : url;
}

void installPageOpener() {
    setOpenUrlHandler([](const std::string& url, const PageNotShown& /*notShown*/) {
        const std::string address = siteAddress(url);
        log("openURL: %s", address.c_str());
        radishOpenTab(address.c_str());
    });
}

void mountRecord() {
    radishWatchRecordConnection();
    radishMountRecord(kRecordDirectory);
}

bool recordLoaded() { return radishRecordLoaded() != 0; }

void saveRecord() { radishSaveRecord(kRecordDirectory); }

bool recordSaveFailing() { return radishSaveFailing() != 0; }

bool musicLanded() { return radishMusicLanded() != 0; }

void askForPersistentStorage() { radishAskForPersistentStorage(); }

std::string pageQuery() {
    char* raw = radishPageQuery();
    std::string query(raw);
    std::free(raw);
    return query;
}

}  // namespace web
}  // namespace sdl
}  // namespace engine
