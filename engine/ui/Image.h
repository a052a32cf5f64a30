#pragma once
// A picture or a filled shape: a sprite (optionally nine-sliced, optionally keeping its aspect), a
// rounded rectangle drawn procedurally (panels, buttons; optionally outlined), a vertical gradient,
// or a plain rectangle. The colour tints whatever is drawn.

#include "engine/media/Color.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Node.h"

#include <string>

namespace engine {

// Nine-slice borders: in texels of the sprite for the source, in units of the node for the target.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class Image : public Node {
public:
    explicit Image(std::string name = {});

    // A sprite name as SpriteLibrary resolves it ("emoji:🐖", "pictures/x.png"); empty = no sprite.
    void SetSprite(std::string name);
    const std::string& SpriteName() const { return spriteName_; }
    void SetColor(Color color) { color_ = color; }
    Color GetColor() const { return color_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    // Nine-slice: `texels` of the sprite's edges keep their size (`units` on screen) when stretched.
    void SetSliced(Insets texels, Insets units);

    // No sprite: a rectangle with corners of `radius` canvas units, and an optional outline drawn
    // inside its edge (a semi-transparent fill lets the outline colour show through).
    void SetRoundedFill(float radius);
    void SetOutline(Color color, float width);
    // A copy of the rounded shape drawn under it, moved by `offset` canvas units (y up): a drop
    // shadow or, in a darker tone of the fill, the thickness of a raised button.
    void SetDropShadow(Color color, Vec2 offset);
    // No sprite: top-to-bottom gradient; the colour still tints it.
    void SetGradient(Color top, Color bottom);

protected:
    void Draw(DrawContext& dc) override;
    // Darkening from interaction states (a pressed button), applied to fill and outline alike.
    virtual float Shade() const { return 1.0f; }

private:
    void DrawSprite(DrawContext& dc, Color tint);
    void DrawRounded(DrawContext& dc, const RectF& rect, float radius, Color tint);
    void DrawGradient(DrawContext& dc, Color tint);
    void DrawNineSlice(DrawContext& dc, const Texture& texture, const RectI& source, const Insets& texels,
                       const RectF& rect, const Insets& units, Color tint);

    enum class Fill { Plain, Rounded, Gradient };

    std::string spriteName_;
    const Sprite* sprite_ = nullptr;  // resolved from the name on first draw
    bool spriteResolved_ = false;
    Color color_ = Color::White();
    bool preserveAspect_ = false;
    bool sliced_ = false;
    Insets sliceTexels_;
    Insets sliceUnits_;
    Fill fill_ = Fill::Plain;
    float radius_ = 0.0f;
    Color outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0.0f;
    Color shadowColor_{0, 0, 0, 0};
    Vec2 shadowOffset_;
    Color gradientTop_ = Color::White();
    Color gradientBottom_ = Color::White();
    std::shared_ptr<Texture> gradient_;  // made at the drawn pixel size, remade when it changes
    Vec2i gradientPixels_;
};

}  // namespace engine
