// Stock of one prop kind, stored under "pStoreGold".
#pragma once

#include "BaseProperty.h"

class PropGold : public BaseProperty {
public:
    PropGold() : BaseProperty(PROP_GOLD) {}
    /// Always 0.
    float getUnitPrice() override;
    /// Always 0.
    float getPackPrice() override;
    /// "pStoreGold".
    std::string getStorageName() override;
};
