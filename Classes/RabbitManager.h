// The rabbit roster: which of the ten rabbits the player owns and what each costs in radishes.
// Rabbits are adopted strictly in order; owning rabbit k - 1 is what opens island k.
#pragma once

#include <climits>
#include <string>
#include <vector>

class RabbitManager {
public:
    static constexpr int kRabbitCount = 10;
    /// Rabbit number and price for each rabbit, in file order.
    static constexpr int kTableSlots = 2 * kRabbitCount;
    /// A slot the price file did not fill.
    static constexpr int kEmptySlot = -1;
    /// The price of a rabbit the table has no price for: no stock can meet it.
    static constexpr int kNoPrice = INT_MAX;

    /// The roster, created and read from the record and the price file on first call.
    static RabbitManager* shareInstance();
    /// Drops the roster so the next shareInstance() reads again (a restart, for tests).
    static void purgeInstance();
    /// The price file's numbers, in order, in kTableSlots slots (kEmptySlot where it has none).
    static std::vector<int> parseTable(const std::string& text);

    /// Last adopted = "rabbitGetFlag"; reads the price file.
    void init();
    /// Reads "data/rdata.txt" into the table.
    void readTxtData();
    /// Drops the table; every price then reads as kNoPrice.
    void releaseTxtData();

    /// Radishes rabbit k costs; kNoPrice for a rabbit outside 0-9 or without a price.
    [[nodiscard]] int radishNeed(int k) const;
    /// True when the radishes meet rabbit k's price.
    [[nodiscard]] bool canGetRabbit(int k, int radishes) const;
    /// Radishes still missing for rabbit k (positive when short).
    [[nodiscard]] int radishLack(int k, int radishes) const;
    /// True when rabbit k (or a later one) has been adopted.
    [[nodiscard]] bool blnGetRabbit(int k) const;
    /// Adopts rabbit k, the next one, and pays for it; false (nothing changes) when k is not the next
    /// rabbit or its price cannot be met.
    bool getRabbit(int k);
    /// The last adopted rabbit as the record holds it, -1 (none) to 9.
    [[nodiscard]] int nowRabbit() const;
    /// Writes "rabbitGetFlag" and flushes.
    void saveRabbit();
    /// True once all ten rabbits are adopted.
    [[nodiscard]] bool isFull() const;

    /// The table as read (empty when released).
    [[nodiscard]] const std::vector<int>& table() const { return table_; }

private:
    RabbitManager() = default;
    void writeFlag() const;

    std::vector<int> table_;
    int last_adopted_ = -1;
};
