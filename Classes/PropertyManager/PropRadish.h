// Stock of one prop kind, stored under "pStoreRadish".
#pragma once

#include "BaseProperty.h"

class PropRadish : public BaseProperty {
public:
    PropRadish() : BaseProperty(PROP_RADISH) {}
    /// Always 0.
    float getUnitPrice() override;
    /// Always 0.
    float getPackPrice() override;
    /// "pStoreRadish".
    std::string getStorageName() override;
};
