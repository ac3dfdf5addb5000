// The size of a picture is read from its header before anything is decoded; the header may be anything, and the
// reader may look at nothing past the bytes it is given.
#include "FuzzInput.h"

#include "engine/resources/PictureHeader.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so reading one byte too far is caught by the address checks.
    const std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    std::copy(data, data + size, bytes.get());
    engine::PictureSize picture;
    (void)engine::readPictureSize(bytes.get(), size, picture);
    return 0;
}
