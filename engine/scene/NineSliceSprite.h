#pragma once
// A picture cut into a 3 x 3 grid by its cap insets: corners keep their size, edges stretch
// along one axis and the centre along both, so a panel can take any size. Anchor (0.5, 0.5).
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class NineSliceSprite : public Node {
public:
    // capInsets is the stretchable centre in picture pixels, origin at the picture's top-left.
    // An empty rectangle takes the middle third on each axis. A missing picture gives a node
    // that draws nothing (one log line from the texture cache), never null.
    static NineSliceSprite* create(const std::string& file, Rect capInsets);
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* createWithTexture(Texture* texture, Rect capInsets = Rect());
    bool initWithTexture(Texture* texture, Rect capInsets);

    // The drawn size (also the content size); starts at the picture's size.
    void setPreferredSize(Size size);
    [[nodiscard]] Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(Rect capInsets);
    [[nodiscard]] Rect getCapInsets() const { return insets_; }
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] const std::string& textureName() const { return textureName_; }

    // One cell of the grid: where it goes in content coordinates and what it shows.
    struct Slice {
        Rect dest;  // content coordinates, y-up
        Rect src;   // picture pixels, origin top-left
    };
    // The nine cells, bottom row first, left to right; empty cells are left out.
    [[nodiscard]] std::vector<Slice> slices() const;

    void draw(Renderer& r) override;

protected:
    NineSliceSprite();
    friend struct Creation;

private:
    RefPtr<Texture> texture_;
    std::string textureName_;
    Rect insets_;
};

}  // namespace engine
