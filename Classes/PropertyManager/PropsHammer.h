// Stock of one prop kind, stored under "pStoreHammer".
#pragma once

#include "BaseProperty.h"

class PropsHammer : public BaseProperty {
public:
    PropsHammer() : BaseProperty(PROP_HAMMER) {}
    /// Always 0.
    float getUnitPrice() override;
    /// Always 0.
    float getPackPrice() override;
    /// "pStoreHammer".
    std::string getStorageName() override;
};
