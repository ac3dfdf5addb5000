// Stock of one prop kind, stored under "pStoreTime".
#pragma once

#include "BaseProperty.h"

class PropsTime : public BaseProperty {
public:
    PropsTime() : BaseProperty(PROP_TIME) {}
    /// Always 0.
    float getUnitPrice() override;
    /// Always 0.
    float getPackPrice() override;
    /// "pStoreTime".
    std::string getStorageName() override;
};
