// The process-wide props inventory: one stock object per PROPERTY_TYPE.
#pragma once

#include "BaseProperty.h"

#include "engine/core/RefPtr.h"

#include <map>

class PropsPackage : public engine::Ref {
public:
    /// The package, created and filled from the user store on first call.
    static PropsPackage* shareInstance();
    /// Drops the package so the next shareInstance() reads the store again (a restart, for tests).
    static void purgeInstance();

    /// The stock object of a type, or null for a value outside 0..4.
    [[nodiscard]] BaseProperty* getPropsInfoByType(PROPERTY_TYPE type) const;
    /// Stored + reward.
    [[nodiscard]] int getPropsTotalNum(PROPERTY_TYPE type) const;
    /// Reward count.
    [[nodiscard]] int getPropsProvisionalNum(PROPERTY_TYPE type) const;
    /// True when the total is at least n.
    [[nodiscard]] bool isPropEnough(PROPERTY_TYPE type, int n) const;
    /// Spends n, reward first; never below 0.
    void consumProp(PROPERTY_TYPE type, int n);
    /// Bought: stored and written at once; reward: memory only; any other kind: nothing.
    void addProp(PROPERTY_TYPE type, PROPERTY_KIND kind, int n);
    /// Every stock to 0 and the stored 0 written.
    void cleanPackage();
    /// Every reward count to 0 (nothing written).
    void cleanRewardProps();
    /// Price of one unit (0).
    [[nodiscard]] float getUnitPrice(PROPERTY_TYPE type) const;
    /// Price of a pack (0).
    [[nodiscard]] float getPackPrice(PROPERTY_TYPE type) const;

private:
    PropsPackage() = default;
    void initPackage();

    std::map<int, engine::RefPtr<BaseProperty>> props_;
};
