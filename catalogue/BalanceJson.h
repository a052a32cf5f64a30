#pragma once
// The balance record in its content form: the plain fields by name, DifficultyData as an
// object keyed by difficulty name, weight maps as objects keyed by rarity name (their key order
// is the draw order), Tax_Gacha_Rare as a list of lists of rarity names.

#include "catalogue/BalanceData.h"
#include "catalogue/JsonValue.h"

class JsonFieldReader;

struct BalanceJson {
    static void Read(JsonFieldReader& in, BalanceData& balance);
    static Json Write(const BalanceData& balance);
};
