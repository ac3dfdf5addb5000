// Apart from the engine reset, so a program that only needs the store (the board model's tests)
// links no director, scenes or caches.
#include "engine/storage/UserStore.h"
#include "engine/testing/EngineReset.h"

namespace engine {
namespace test_seam {

struct StoreSeam {
    static void closeWithoutFlush() {
        if (UserStore::instance_) UserStore::instance_->dirty_.clear();
        UserStore::instance_.reset();
        UserStore::batchDepth_ = 0;
    }
};

void closeStoreWithoutFlush() { StoreSeam::closeWithoutFlush(); }

}  // namespace test_seam
}  // namespace engine
