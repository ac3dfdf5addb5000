#pragma once
// Typed key/value store (int, bool, text) kept in one SQLite table.
//
// Reads see every write of this run at once; flush() makes the pending writes durable in one
// transaction, so a crash leaves the store as of the last completed flush. A damaged file is
// moved aside and replaced by an empty store.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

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
    // Drops the open store WITHOUT flushing, as if the process had ended; keeps the directory.
    static void resetForTests();

    int getIntegerForKey(const char* key, int def = 0) const;
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool def = false) const;
    void setBoolForKey(const char* key, bool value);
    std::string getStringForKey(const char* key, const std::string& def = "") const;
    void setStringForKey(const char* key, const std::string& value);

    // Writes every pending value in one transaction. True when they are on disk; on failure the
    // values stay pending (and readable) and a later flush tries again.
    bool flush();

    const std::string& path() const { return path_; }
    bool isPersistent() const { return db_ != nullptr; }  // false: file unusable, memory only
    size_t pendingCount() const { return dirty_.size(); }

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
    OpenResult loadAll();
    bool prepareStatements();
    void closeDb();
    void setAside();
    const Value* find(const char* key) const;
    void put(const char* key, Value v);
    bool writePending();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::map<std::string, Value> values_;  // committed and pending values
    std::set<std::string> dirty_;          // keys written since the last completed flush
    bool reportedMemoryOnly_ = false;

    static std::unique_ptr<UserStore> instance_;
    static std::string directoryOverride_;
};

}  // namespace engine
