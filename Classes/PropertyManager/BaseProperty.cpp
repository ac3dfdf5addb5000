/*
 * Keeps a saved count and a reward count for one prop and spends the reward first. Subclasses
 * supply the store key through getStorageName, which both loading and saving use. initPropsNum
 * must run after construction, since a virtual call from the base constructor would not reach the
 * subclass's key.
 */
#include "BaseProperty.h"

#include "CountMath.h"
#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>

BaseProperty::BaseProperty(PROPERTY_TYPE type) : type_(type) {}

bool BaseProperty::isEnoughNum(int n) { return getPropertyTotalNum() >= n; }

// With 3 rewards and 5 stored, spending 4 leaves 0 and 4. Overspending is not refused but stops at
// 0, so check isEnoughNum first.
void BaseProperty::propsConsume(int n) {
    const int r = reward_;
    if (r >= n) {
        propsRewardNumDec(n);
    } else {
        propsRewardNumDec(r);
        propsNumDec(n - r);
    }
    // Written even when rewards covered it all and the stored count is unchanged.
    storePropertyNum();
}

void BaseProperty::propsNumInc(int n) {
    if (n <= 0) return;
    // Clamped addition keeps a huge count from wrapping round to a negative one.
    stored_ = addClamped(stored_, n);
    storePropertyNum();
}

void BaseProperty::propsNumDec(int n) {
    if (n > 0) stored_ = std::max(0, subtractClamped(stored_, n));
}

void BaseProperty::propsRewardNumInc(int n) {
    if (n > 0) reward_ = addClamped(reward_, n);
}

void BaseProperty::propsRewardNumDec(int n) {
    if (n > 0) reward_ = std::max(0, subtractClamped(reward_, n));
}

float BaseProperty::getUnitPrice() { return 0.0f; }
float BaseProperty::getPackPrice() { return 0.0f; }

std::string BaseProperty::getStorageName() {
    // Only the five prop kinds are ever built; reaching the base is a programming error.
    char text[256];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", "Classes/PropertyManager/BaseProperty", "getStorageName",
                  70);
    engine::messageBox(text, "Assert error");
    // The empty key makes initPropsNum start at 0 and storePropertyNum write nothing.
    return std::string();
}

void BaseProperty::initPropsNum() {
    const std::string key = getStorageName();
    // A stock is never below 0, whatever a damaged record says.
    stored_ = key.empty() ? 0 : std::max(0, engine::UserStore::getInstance()->getIntegerForKey(key.c_str(), 0));
    reward_ = 0;
}

void BaseProperty::resetPropertyNum() {
    stored_ = 0;
    reward_ = 0;
}

void BaseProperty::storePropertyNum() {
    const std::string key = getStorageName();
    if (key.empty()) return;  // no key to write under
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey(key.c_str(), stored_);
    store->flush();
}

int BaseProperty::getPropertyTotalNum() const { return addClamped(stored_, reward_); }
int BaseProperty::getPropertyProvisionalNum() const { return reward_; }
int BaseProperty::getPropertyRewardNum() const { return reward_; }
void BaseProperty::cleanRewardProps() { reward_ = 0; }
