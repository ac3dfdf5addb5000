/*
 * Holds one stock per prop kind behind a single shared package and forwards each request to the
 * stock of the given type. The first shareInstance call builds the stocks and loads their saved
 * counts. A type with no stock reads as 0 or not enough, and changes to it are ignored.
 */
#include "PropsPackage.h"

#include "PropGold.h"
#include "PropRadish.h"
#include "PropsBomb.h"
#include "PropsHammer.h"
#include "PropsTime.h"

namespace {
PropsPackage* g_package = nullptr;

// Gives every stock class a creator of the same function type, so that they fit in one table.
template <class T>
BaseProperty* makeStock() {
    return new T();
}

// Filling order of the package: gold, radish, hammer, bomb, clock.
using StockMaker = BaseProperty* (*)();
const StockMaker kStockMakers[] = {makeStock<PropGold>, makeStock<PropRadish>, makeStock<PropsHammer>,
                                   makeStock<PropsBomb>, makeStock<PropsTime>};
}  // namespace

PropsPackage* PropsPackage::shareInstance() {
    if (!g_package) {
        g_package = new PropsPackage();
        g_package->initPackage();
    }
    return g_package;
}

void PropsPackage::purgeInstance() {
    // Reward counts are lost with the package; the next shareInstance reloads the stored ones.
    if (g_package) g_package->release();
    g_package = nullptr;
}

void PropsPackage::initPackage() {
    for (StockMaker make : kStockMakers) {
        BaseProperty* stock = make();
        stock->initPropsNum();
        // Filed under the stock's own type, so the order of the table does not affect lookup.
        props_[stock->getType()] = stock;
        stock->release();  // the map holds the one reference
    }
    // Every stock key exists in the store after the first start.
    for (auto& entry : props_) entry.second->storePropertyNum();
}

BaseProperty* PropsPackage::getPropsInfoByType(PROPERTY_TYPE type) const {
    auto it = props_.find(type);
    // The pointer is borrowed: the map keeps the reference, so the caller must not release it.
    return it == props_.end() ? nullptr : it->second.get();
}

int PropsPackage::getPropsTotalNum(PROPERTY_TYPE type) const {
    BaseProperty* p = getPropsInfoByType(type);
    return p ? p->getPropertyTotalNum() : 0;
}

int PropsPackage::getPropsProvisionalNum(PROPERTY_TYPE type) const {
    BaseProperty* p = getPropsInfoByType(type);
    return p ? p->getPropertyProvisionalNum() : 0;
}

bool PropsPackage::isPropEnough(PROPERTY_TYPE type, int n) const {
    BaseProperty* p = getPropsInfoByType(type);
    return p && p->isEnoughNum(n);
}

void PropsPackage::consumProp(PROPERTY_TYPE type, int n) {
    // Does not check the stock: consuming 5 of 2 leaves 0. Ask isPropEnough first.
    if (BaseProperty* p = getPropsInfoByType(type)) p->propsConsume(n);
}

void PropsPackage::addProp(PROPERTY_TYPE type, PROPERTY_KIND kind, int n) {
    BaseProperty* p = getPropsInfoByType(type);
    if (!p) return;
    // Bought props are saved at once; rewards stay in memory until spent or cleared.
    if (kind == PROP_KIND_BOUGHT) {
        p->propsNumInc(n);
    } else if (kind == PROP_KIND_REWARD) {
        p->propsRewardNumInc(n);
    }
}

void PropsPackage::cleanPackage() {
    for (auto& entry : props_) {
        entry.second->resetPropertyNum();
        // resetPropertyNum changes memory only, so without this write the old counts would return
        // at the next start.
        entry.second->storePropertyNum();
    }
}

void PropsPackage::cleanRewardProps() {
    for (auto& entry : props_) entry.second->cleanRewardProps();
}

float PropsPackage::getUnitPrice(PROPERTY_TYPE type) const {
    BaseProperty* p = getPropsInfoByType(type);
    return p ? p->getUnitPrice() : 0.0f;
}

float PropsPackage::getPackPrice(PROPERTY_TYPE type) const {
    BaseProperty* p = getPropsInfoByType(type);
    return p ? p->getPackPrice() : 0.0f;
}
