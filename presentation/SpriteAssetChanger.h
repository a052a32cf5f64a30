#pragma once
// Gives every picture of the inline-sprite set of the rich-text labels the same glyph box, so
// pictures in text sit on the line the way the authors measured them.

#include "engine/media/SpriteSet.h"

class SpriteAssetChanger {
public:
    engine::SpriteSet* Asset = nullptr;
    float Scale = 1.0f;
    float Width = 32.0f;
    float height = 32.0f;
    float Bearing_X = 0.0f;
    float Bearing_Y = 24.0f;
    float Advance = 20.0f;

    void Change() const;
};
