#pragma once
// The four kinds of effect slot a record has. A class belongs to exactly one family: a treasure
// effect in an item's SpinEvent field is a content error, not a silent no-op.

#include <string_view>

enum class EffectFamily {
    ItemSpin,
    ItemDestroy,
    TreasureSpin,
    TreasureDestroy,
};

// "item spin effect", ... for error messages.
std::string_view EffectFamilyText(EffectFamily family);
