// Stock of one prop kind, stored under "pStoreBomb".
#pragma once

#include "BaseProperty.h"

class PropsBomb : public BaseProperty {
public:
    PropsBomb() : BaseProperty(PROP_BOMB) {}
    /// Always 0.
    float getUnitPrice() override;
    /// Always 0.
    float getPackPrice() override;
    /// "pStoreBomb".
    std::string getStorageName() override;
};
