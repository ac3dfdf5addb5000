#pragma once
// Typed key/value store (int, bool, text) kept in one SQLite table.
//
// Reads see every write of this run at once; flush() makes the pending writes durable in one
// transaction, so a crash leaves the store as of the last completed flush. Writes that belong
// together go in one Batch: their flushes become one at the batch's end.
//
// One process writes a record at a time: a second copy of the game on the same directory reads
// the record but keeps its own writes in memory. A file that cannot be written is played from what
// it holds. A damaged file is moved aside and replaced by a store holding the rows still readable.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

namespace test_seam {
struct StoreSeam;
}

class UserStore {
public:
    static UserStore* getInstance();  // opened lazily at getDataDirectory()/fileName()

    // Overrides the directory (--data-dir, tests). Flushes and closes an open store; the next
    // getInstance() opens the one in the new directory. "" returns to the default.
    static void setDataDirectory(const std::string& dir);
    static std::string getDataDirectory();  // the override, else the platform's pref path
    static std::string fileName() { return "RadishIsles.sqlite"; }
    // The name early builds gave the record; a file under it is moved to fileName() once on open.
    static std::string formerFileName() { return "UserDefault.sqlite"; }

    // Flushes pending writes and closes the store (the next getInstance() reopens it).
    static void destroyInstance();

    int getIntegerForKey(const char* key, int def = 0) const;
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool def = false) const;
    void setBoolForKey(const char* key, bool value);
    std::string getStringForKey(const char* key, const std::string& def = "") const;
    void setStringForKey(const char* key, const std::string& value);

    // Writes every pending value in one transaction. True when they are on disk (or, inside a
    // Batch, when they will go with it); on failure the values stay pending (and readable) and a
    // later flush tries again. Never waits for a lock held by someone else.
    bool flush();

    /// Groups writes: while one is alive, flush() is deferred; the outermost one's end flushes once,
    /// so its values reach the disk all together or not at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    const std::string& path() const { return path_; }
    /// False: nothing this run writes will be kept (no usable file, read-only, or held by another copy).
    bool isPersistent() const { return db_ != nullptr && !readOnly_; }
    /// True when another running copy of the game holds this record.
    [[nodiscard]] bool isHeldElsewhere() const { return heldElsewhere_; }
    /// False when what this run writes is not reaching the disk: the record cannot be written, the last flush
    /// failed (a full disk, an error), or another program's lock has kept several flushes in a row waiting.
    [[nodiscard]] bool keepsProgress() const;
    /// Where the record file is copied after each flush (the browser's IndexedDB) says whether that copy is
    /// failing; while it is, the progress counts as not kept.
    void setCopyFailing(bool failing) { copyFailing_ = failing; }
    /// True while the last flush left values pending; a later flush() tries them again.
    [[nodiscard]] bool flushFailing() const { return failedFlushes_ > 0; }
    /// Flushes in a row a lock may keep waiting before the progress counts as not kept.
    static constexpr int kLockPatience = 10;
    size_t pendingCount() const { return dirty_.size(); }
    /// Transactions committed since the store was opened.
    [[nodiscard]] unsigned long commitCount() const { return commits_; }

    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

private:
    enum class Kind : int { Int = 0, Bool = 1, Text = 2 };
    struct Value {
        Kind kind = Kind::Int;
        int64_t number = 0;
        std::string text;
    };
    enum class OpenResult { Ok, Damaged, Failed };

    explicit UserStore(std::string path);
    void open();
    OpenResult tryOpen();
    bool openForReading();
    bool takeWriterLock();
    std::map<std::string, Value> salvageRows() const;
    OpenResult loadAll();
    bool commitPending();
    bool prepareStatements();
    void closeDb();
    void setAside();
    const Value* find(const char* key) const;
    void put(const char* key, Value v);
    bool writePending();
    bool failFlush(bool onLock);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::map<std::string, Value> values_;  // committed and pending values
    std::set<std::string> dirty_;          // keys written since the last completed flush
    bool reportedMemoryOnly_ = false;
    bool reportedBusy_ = false;
    bool readOnly_ = false;       // values read from the file; writes stay in memory
    bool heldElsewhere_ = false;  // another process holds the writer lock
    bool copyFailing_ = false;    // the copy the host keeps of the file is failing
    int lockFd_ = -1;
    int failedFlushes_ = 0;         // in a row, since the last that succeeded
    bool failedOnlyOnLock_ = true;  // every one of them found the record locked (it may yet clear)
    unsigned long commits_ = 0;

    static int batchDepth_;
    friend struct test_seam::StoreSeam;  // closes the store as a killed process would

    static std::unique_ptr<UserStore> instance_;
    static std::string directoryOverride_;
};

}  // namespace engine
