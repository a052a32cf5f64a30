#pragma once
// The whole catalogue as one JSON object, for tools and for authors who want to see what the
// game actually loaded: {"enums": {type: {name: value}}, "ItemKindImages": {...}, "items": [...],
// "treasures": [...], "jobs": [...], "balance": {...}}. Records and effects have the shape of the
// content files, so any part of the dump can be pasted back into them.

#include "catalogue/GameContent.h"
#include "catalogue/JsonValue.h"

struct CatalogueJson {
    static Json Write(const GameContent& content);
    // {"Item": {"Null": -1, "Coin": 0, ...}, ...}: every enumeration under its type name.
    static Json WriteEnums();
};
