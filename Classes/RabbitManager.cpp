#include "RabbitManager.h"

#include "PropsPackage.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char* kPriceFile = "data/rdata.txt";
constexpr const char* kFlagKey = "rabbitGetFlag";

RabbitManager* g_roster = nullptr;

engine::UserStore* store() { return engine::UserStore::getInstance(); }

// A stored index outside the roster (a damaged record) owns what the roster can hold.
int clampToRoster(int index) { return std::clamp(index, -1, RabbitManager::kRabbitCount - 1); }

std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// Leading white space (the line feed of a "\r\n" file) is skipped and the number ends at the first
// non-digit. A field with no digits at all leaves the slot empty: a price must not turn into 0 (free)
// because the file is damaged.
int fieldValue(const std::string& field) {
    const char* begin = field.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin) {
        engine::log("RabbitManager: \"%s\" in %s is not a number", field.c_str(), kPriceFile);
        return RabbitManager::kEmptySlot;
    }
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return value < 0 ? RabbitManager::kEmptySlot : INT_MAX;
    return int(value);
}

}  // namespace

RabbitManager* RabbitManager::shareInstance() {
    if (!g_roster) {
        g_roster = new RabbitManager();
        g_roster->init();
    }
    return g_roster;
}

void RabbitManager::purgeInstance() {
    delete g_roster;
    g_roster = nullptr;
}

void RabbitManager::init() {
    last_adopted_ = nowRabbit();
    readTxtData();
}

// Lines end at "\r"; reading stops at the first empty line. Numbers fill the slots in order of
// appearance whatever line they stand on, and numbers past the last slot are ignored.
std::vector<int> RabbitManager::parseTable(const std::string& text) {
    std::vector<int> table(kTableSlots, kEmptySlot);
    size_t slot = 0;
    for (const std::string& line : splitOn(text, '\r')) {
        if (line.empty()) break;
        for (const std::string& field : splitOn(line, ',')) {
            if (slot < table.size()) table[slot] = fieldValue(field);
            ++slot;
        }
    }
    return table;
}

void RabbitManager::readTxtData() {
    const std::string text = engine::ResourceFinder::getInstance()->getStringFromFile(kPriceFile);
    table_ = parseTable(text);
    int unpriced = 0;
    for (int k = 0; k < kRabbitCount; ++k)
        if (radishNeed(k) == kNoPrice) ++unpriced;
    if (unpriced > 0)
        engine::log("RabbitManager: %s gives no price for %d of the %d rabbits; they cannot be adopted", kPriceFile,
                    unpriced, kRabbitCount);
}

void RabbitManager::releaseTxtData() { table_.clear(); }

int RabbitManager::radishNeed(int k) const {
    if (k < 0 || k >= kRabbitCount) return kNoPrice;
    const size_t slot = 2 * size_t(k) + 1;
    if (slot >= table_.size()) return kNoPrice;
    const int price = table_[slot];
    return price < 0 ? kNoPrice : price;
}

bool RabbitManager::canGetRabbit(int k, int radishes) const {
    const int price = radishNeed(k);
    return price != kNoPrice && radishes >= price;
}

int RabbitManager::radishLack(int k, int radishes) const {
    const int price = radishNeed(k);
    if (price == kNoPrice) return kNoPrice;
    return price - std::max(radishes, 0);
}

bool RabbitManager::blnGetRabbit(int k) const { return last_adopted_ >= k; }

// The rabbit and the radishes paid for it reach the record in one commit, so a crash keeps both or neither.
bool RabbitManager::getRabbit(int k) {
    PropsPackage* props = PropsPackage::shareInstance();
    if (k != last_adopted_ + 1 || !canGetRabbit(k, props->getPropsTotalNum(PROP_RADISH))) return false;
    const engine::UserStore::Batch together;
    last_adopted_ = k;
    props->consumProp(PROP_RADISH, radishNeed(k));
    saveRabbit();
    return true;
}

int RabbitManager::nowRabbit() const { return clampToRoster(store()->getIntegerForKey(kFlagKey, -1)); }

void RabbitManager::writeFlag() const { store()->setIntegerForKey(kFlagKey, last_adopted_); }

void RabbitManager::saveRabbit() {
    writeFlag();
    store()->flush();
}

bool RabbitManager::isFull() const { return last_adopted_ >= kRabbitCount - 1; }
