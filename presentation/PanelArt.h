#pragma once
// Rounded panels painted once into a texture per look and pixel size, for the many small panels
// the run screen draws every frame (slot tiles, lights). One copy of a painted panel costs the
// software renderer a fraction of a procedural rounded box, which is a dozen fills and corner
// copies with their colour set anew each time.
//
// The art belongs to a scene: its textures go with it, before the renderer.

#include "engine/media/Color.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/ui/Node.h"

#include <map>
#include <memory>
#include <tuple>

class PanelArt {
public:
    // In output pixels. The lip is a copy of the shape under it, `lipHeight` lower: the thickness
    // of a raised tile.
    struct Look {
        engine::Color fill;
        engine::Color edge;
        float edgeWidth = 0;
        float radius = 0;
        engine::Color lip{0, 0, 0, 0};
        float lipHeight = 0;
    };

    // The panel `size` pixels large (the lip adds to its height), painted on first use.
    const engine::Texture& Get(engine::Renderer& renderer, const Look& look, engine::Vec2i size);
    size_t Painted() const { return cache_.size(); }

private:
    using Key = std::tuple<uint32_t, uint32_t, uint32_t, int, int, int, int, int>;
    std::map<Key, std::shared_ptr<engine::Texture>> cache_;
};

// A node drawn as a painted panel over its rectangle (the lip below it).
class PaintedPanel : public engine::Node {
public:
    PaintedPanel(PanelArt& art, std::string name = "Panel");

    // Sizes in canvas units.
    void SetLook(engine::Color fill, engine::Color edge, float edgeWidth, float radius,
                 engine::Color lip = {0, 0, 0, 0}, float lipHeight = 0);
    engine::Color Fill() const { return fill_; }
    // Fades the whole panel (the art is painted opaque where the look is).
    void SetAlpha(float alpha) { alpha_ = alpha; }

protected:
    void Draw(engine::DrawContext& dc) override;

private:
    PanelArt& art_;
    engine::Color fill_ = engine::Color::White();
    engine::Color edge_ = engine::Color::White();
    float edgeWidth_ = 0;
    float radius_ = 0;
    engine::Color lip_{0, 0, 0, 0};
    float lipHeight_ = 0;
    float alpha_ = 1.0f;
};
