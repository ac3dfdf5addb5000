#include "engine/storage/UserStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/Clock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/storage/RecordSalvage.h"

namespace engine {

std::unique_ptr<UserStore> UserStore::instance_;
std::string UserStore::directoryOverride_;
int UserStore::batchDepth_ = 0;

namespace {

void storeLog(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::fputs("UserStore: ", stderr);
    std::vfprintf(stderr, fmt, args);
    std::fputc('\n', stderr);
    va_end(args);
}

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement without parameters to completion; returns the first non-row result.
int runToEnd(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            *firstText = t ? reinterpret_cast<const char*>(t) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string timeStamp() {
    std::tm t = clock::localTime();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return buf;
}

std::string wholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// Moves a record kept under the former file name (with its journal files) to the current name,
// unless a record under the current name exists already. The main file goes last, so a move cut
// short is finished on the next start.
void adoptFormerRecord(const std::string& dir, const std::string& former, const std::string& current) {
    const std::string formerPath = dir + "/" + former, currentPath = dir + "/" + current;
    if (exists(currentPath) || !exists(formerPath)) return;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = formerPath + suffix;
        if (!exists(from)) continue;
        std::error_code ec;
        std::filesystem::rename(from, currentPath + suffix, ec);
        if (ec) storeLog("cannot move %s to the new record name: %s", from.c_str(), ec.message().c_str());
    }
    storeLog("moved the record from %s to %s", former.c_str(), current.c_str());
}

}  // namespace

UserStore* UserStore::getInstance() {
    if (!instance_) {
        std::string dir = getDataDirectory();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        adoptFormerRecord(dir, formerFileName(), fileName());
        instance_.reset(new UserStore(dir + "/" + fileName()));
    }
    return instance_.get();
}

void UserStore::setDataDirectory(const std::string& dir) {
    destroyInstance();
    directoryOverride_ = dir;
    while (directoryOverride_.size() > 1 && directoryOverride_.back() == '/') directoryOverride_.pop_back();
}

std::string UserStore::getDataDirectory() {
    if (!directoryOverride_.empty()) return directoryOverride_;
    std::string dir = platform::defaultDataDirectory();
    if (dir.empty()) {
        storeLog("no user data directory from the platform; using the current directory");
        return ".";
    }
    return dir;
}

void UserStore::destroyInstance() { instance_.reset(); }

UserStore::UserStore(std::string path) : path_(std::move(path)) { open(); }

UserStore::~UserStore() {
    // Leaving the game is no frame: a lock held elsewhere may be waited for here.
    if (db_) sqlite3_busy_timeout(db_, 2000);
    batchDepth_ = 0;
    if (!flush() && isPersistent())
        storeLog("%zu values of this run could not be saved before the game ended", dirty_.size());
    closeDb();
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the writer lock
}

void UserStore::open() {
    if (!takeWriterLock()) {
        heldElsewhere_ = true;
        if (openForReading())
            storeLog("another copy of the game is using %s; this one keeps its progress in memory only", path_.c_str());
        else
            storeLog("another copy of the game is using %s; values are kept in memory for this run only",
                     path_.c_str());
        return;
    }
    OpenResult r = tryOpen();
    if (r == OpenResult::Damaged) {
        closeDb();
        std::map<std::string, Value> saved = salvageRows();
        setAside();
        r = tryOpen();
        if (r == OpenResult::Ok && !saved.empty()) {
            for (auto& [key, value] : saved) put(key.c_str(), std::move(value));
            bool kept = flush();
            storeLog("kept %zu values that could still be read from the damaged file%s", saved.size(),
                     kept ? "" : " (in memory only)");
        }
    }
    if (r == OpenResult::Ok) return;
    closeDb();
    if (openForReading()) {
        storeLog("%s cannot be written; playing from what it holds, progress of this run will not be kept",
                 path_.c_str());
        return;
    }
    closeDb();
    values_.clear();
    storeLog("cannot open %s; values are kept in memory for this run only", path_.c_str());
}

// An advisory lock on a file beside the record, held for the store's life; the system drops it
// when the process ends, however it ends. No lock can be taken where the directory is unusable:
// that case is left to the open that follows.
bool UserStore::takeWriterLock() {
    lockFd_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) return true;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    bool held = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return !held;
}

// Reads the values of a file that this process will not write. Writes then stay in memory.
bool UserStore::openForReading() {
    if (!exists(path_)) return false;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        loadAll() != OpenResult::Ok) {
        closeDb();
        // A directory that cannot take the journal's shared-memory file: read the main file as it is.
        std::string uri = "file:" + path_ + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
            loadAll() != OpenResult::Ok) {
            closeDb();
            values_.clear();
            return false;
        }
    }
    readOnly_ = true;
    return true;
}

// Every row of a damaged file (and of its log) that can still be read, found page by page.
std::map<std::string, UserStore::Value> UserStore::salvageRows() const {
    std::map<std::string, Value> saved;
    for (record_salvage::Row& row : record_salvage::readableRows(wholeFile(path_), wholeFile(path_ + "-wal"))) {
        Value v;
        v.kind = static_cast<Kind>(row.kind);
        v.number = row.number;
        v.text = std::move(row.text);
        saved[row.key] = std::move(v);
    }
    return saved;
}

UserStore::OpenResult UserStore::tryOpen() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    // A file the system lets us read only: played from what it holds (see open()).
    if (sqlite3_db_readonly(db_, "main") == 1) return OpenResult::Failed;
    // Someone else holding a lock must never stall a frame: a busy flush keeps its values pending.
    sqlite3_busy_timeout(db_, 0);

    // Check and read before anything is written, so a file that is not ours stays untouched.
    std::string check;
    rc = runToEnd(db_, "PRAGMA quick_check", &check);
    // A plain error here means the file itself cannot be read (a header no SQLite knows): left in
    // place it would keep every later run from saving, so it is set aside like a damaged one.
    if (isDamageCode(rc) || (rc & 0xff) == SQLITE_ERROR || (rc == SQLITE_OK && check != "ok"))
        return OpenResult::Damaged;
    if (rc != SQLITE_OK) return OpenResult::Failed;

    rc = runToEnd(db_,
                  "CREATE TABLE IF NOT EXISTS store ("
                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;

    OpenResult loaded = loadAll();
    if (loaded != OpenResult::Ok) return loaded;
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"};
    for (const char* sql : setup) {
        rc = runToEnd(db_, sql);
        if (rc != SQLITE_OK) return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return prepareStatements() ? OpenResult::Ok : OpenResult::Damaged;
}

UserStore::OpenResult UserStore::loadAll() {
    values_.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM store", -1, &stmt, nullptr);
    // A table of the right name but the wrong shape cannot be ours.
    if (rc != SQLITE_OK) return OpenResult::Damaged;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        int kind = sqlite3_column_int(stmt, 1);
        if (!key || kind < 0 || kind > 2) continue;
        Value v;
        v.kind = static_cast<Kind>(kind);
        if (v.kind == Kind::Text) {
            const unsigned char* t = sqlite3_column_text(stmt, 2);
            int n = sqlite3_column_bytes(stmt, 2);
            if (t) v.text.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
        } else {
            v.number = sqlite3_column_int64(stmt, 2);
        }
        values_[reinterpret_cast<const char*>(key)] = std::move(v);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return OpenResult::Ok;
    return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
}

bool UserStore::prepareStatements() {
    struct Entry {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Entry entries[] = {
        {&upsert_, "INSERT OR REPLACE INTO store (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Entry& e : entries) {
        if (sqlite3_prepare_v2(db_, e.sql, -1, e.stmt, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

void UserStore::closeDb() {
    for (sqlite3_stmt** s : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void UserStore::setAside() {
    std::string aside = path_ + ".corrupt-" + timeStamp();
    for (int n = 2; exists(aside); ++n) aside = path_ + ".corrupt-" + timeStamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        // Cannot move it: remove it so the game still gets a working store.
        std::filesystem::remove(path_, ec);
    }
    // The journal files belong to the damaged database and must not be replayed into the new one.
    std::filesystem::rename(path_ + "-wal", aside + "-wal", ec);
    std::filesystem::remove(path_ + "-shm", ec);
    storeLog("damaged store file %s set aside as %s; starting with an empty store", path_.c_str(), aside.c_str());
}

const UserStore::Value* UserStore::find(const char* key) const {
    if (!key) return nullptr;
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserStore::put(const char* key, Value v) {
    if (!key) return;
    values_[key] = std::move(v);
    dirty_.insert(key);
}

int UserStore::getIntegerForKey(const char* key, int def) const {
    const Value* v = find(key);
    if (!v || v->kind == Kind::Text || v->number < INT_MIN || v->number > INT_MAX) return def;
    return static_cast<int>(v->number);
}

void UserStore::setIntegerForKey(const char* key, int value) {
    Value v;
    v.kind = Kind::Int;
    v.number = value;
    put(key, std::move(v));
}

bool UserStore::getBoolForKey(const char* key, bool def) const {
    const Value* v = find(key);
    if (!v || v->kind == Kind::Text) return def;
    return v->number != 0;
}

void UserStore::setBoolForKey(const char* key, bool value) {
    Value v;
    v.kind = Kind::Bool;
    v.number = value ? 1 : 0;
    put(key, std::move(v));
}

std::string UserStore::getStringForKey(const char* key, const std::string& def) const {
    const Value* v = find(key);
    if (!v || v->kind != Kind::Text) return def;
    return v->text;
}

void UserStore::setStringForKey(const char* key, const std::string& value) {
    Value v;
    v.kind = Kind::Text;
    v.text = value;
    put(key, std::move(v));
}

bool UserStore::writePending() {
    for (const std::string& key : dirty_) {
        const Value& v = values_.at(key);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(v.kind));
        if (v.kind == Kind::Text)
            sqlite3_bind_text(upsert_, 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(upsert_, 3, v.number);
        if (sqlite3_step(upsert_) != SQLITE_DONE) return false;
    }
    sqlite3_reset(upsert_);
    return true;
}

bool UserStore::flush() {
    if (dirty_.empty()) return true;
    if (batchDepth_ > 0) return true;  // the batch's end writes these
    if (!isPersistent()) {
        if (!reportedMemoryOnly_) storeLog("flush: the record cannot be written; values are not saved");
        reportedMemoryOnly_ = true;
        return false;
    }
    return commitPending();
}

bool UserStore::commitPending() {
    auto stepOnce = [](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    };
    int rc = stepOnce(begin_);
    if ((rc & 0xff) == SQLITE_BUSY) {
        if (!reportedBusy_) storeLog("flush: the record is locked by another program; values stay pending");
        reportedBusy_ = true;
        return failFlush(true);
    }
    if (rc != SQLITE_DONE) {
        if (failedFlushes_ == 0) storeLog("flush: cannot begin a transaction: %s", sqlite3_errmsg(db_));
        return failFlush(false);
    }
    if (!writePending() || stepOnce(commit_) != SQLITE_DONE) {
        if (failedFlushes_ == 0) storeLog("flush failed: %s; values stay pending", sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
        return failFlush((sqlite3_errcode(db_) & 0xff) == SQLITE_BUSY);
    }
    reportedBusy_ = false;
    failedFlushes_ = 0;
    failedOnlyOnLock_ = true;
    dirty_.clear();
    ++commits_;
    return true;
}

bool UserStore::failFlush(bool onLock) {
    ++failedFlushes_;
    failedOnlyOnLock_ = failedOnlyOnLock_ && onLock;
    return false;
}

bool UserStore::keepsProgress() const {
    if (!isPersistent() || copyFailing_) return false;
    if (failedFlushes_ == 0) return true;
    return failedOnlyOnLock_ && failedFlushes_ < kLockPatience;
}

UserStore::Batch::Batch() { ++batchDepth_; }

UserStore::Batch::~Batch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0 && instance_) instance_->flush();
}

}  // namespace engine
