/*
 * Owns the single in-memory renderer and connects it to the director, which holds only a plain
 * pointer to it. open() and close() keep the two in step.
 */
#include "engine/backend/memory/MemoryBackend.h"

#include "engine/backend/memory/FramebufferRenderer.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace memory {
namespace {

std::unique_ptr<FramebufferRenderer>& current() {
    static std::unique_ptr<FramebufferRenderer> renderer;
    return renderer;
}

}  // namespace

void installBackend() {
    setImageCodec(makeImageCodec());
    setTextRasterizer(makeBlockText());
}

void open(Size logical) {
    installBackend();
    // The director must let go of an earlier framebuffer before it is replaced.
    close();
    current() = std::make_unique<FramebufferRenderer>(logical);
    Director::getInstance()->setFrameSize(logical);
    Director::getInstance()->setRenderer(current().get());
}

void close() {
    if (!current()) return;
    // Detaches before the reset, which would leave the director a dangling pointer; another
    // renderer set meanwhile stays.
    if (Director::getInstance()->getRenderer() == current().get()) Director::getInstance()->setRenderer(nullptr);
    current().reset();
}

const Image& framebuffer() {
    static const Image none;
    return current() ? current()->pixels() : none;
}

Renderer* renderer() { return current().get(); }

}  // namespace memory
}  // namespace engine
