// One kind of prop in the inventory: a stored count (persisted) and a reward count (this run only).
#pragma once

#include "engine/core/Ref.h"

#include <string>

/// Which prop; the values index the inventory.
enum PROPERTY_TYPE {
    PROP_GOLD = 0,
    PROP_RADISH = 1,
    PROP_HAMMER = 2,
    PROP_BOMB = 3,
    PROP_TIME = 4,
};

/// How an added amount is held.
enum PROPERTY_KIND {
    PROP_KIND_BOUGHT = 0,  ///< stored count, written at once
    PROP_KIND_REWARD = 1,  ///< reward count, memory only, spent first
};

class BaseProperty : public engine::Ref {
public:
    explicit BaseProperty(PROPERTY_TYPE type);

    /// True when the total (stored + reward) is at least n.
    virtual bool isEnoughNum(int n);
    /// Spends n: reward first, then stored (not below 0); always writes the stored count.
    virtual void propsConsume(int n);
    /// Adds n > 0 to the stored count and writes it; n <= 0 does nothing.
    virtual void propsNumInc(int n);
    /// Takes n > 0 from the stored count, clamped at 0; writes nothing.
    virtual void propsNumDec(int n);
    /// Adds n > 0 to the reward count.
    virtual void propsRewardNumInc(int n);
    /// Takes n > 0 from the reward count, clamped at 0.
    virtual void propsRewardNumDec(int n);
    /// Price of one unit (0 in this game).
    virtual float getUnitPrice();
    /// Price of a pack (0 in this game).
    virtual float getPackPrice();
    /// The user-store key of the stored count; only the five prop kinds have one.
    virtual std::string getStorageName();

    /// Stored count from the user store (default 0); reward count 0.
    void initPropsNum();
    /// Both counts to 0; nothing written.
    void resetPropertyNum();
    /// Writes the stored count under getStorageName() and flushes.
    void storePropertyNum();
    /// Stored + reward.
    [[nodiscard]] int getPropertyTotalNum() const;
    /// The reward count.
    [[nodiscard]] int getPropertyProvisionalNum() const;
    /// The reward count.
    [[nodiscard]] int getPropertyRewardNum() const;
    /// Reward count to 0.
    void cleanRewardProps();

    /// Which prop this is.
    [[nodiscard]] PROPERTY_TYPE getType() const { return type_; }
    /// The stored (persisted) count.
    [[nodiscard]] int getPropertyStoredNum() const { return stored_; }

private:
    PROPERTY_TYPE type_;
    int stored_ = 0;
    int reward_ = 0;
};
