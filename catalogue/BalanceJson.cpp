/*
 * Translates the balance record from and to its JSON form. On reading, plain fields go straight
 * through the JsonFieldReader, while nested tables are parsed into a local value and moved into
 * the record only when the table's own checks pass, so a rejected table leaves the earlier value
 * standing. Problems are reported to the reader with their path and do not stop the remaining
 * fields. Writing builds the nested parts first and then assembles them under the same field
 * names, so a field renamed in Read must be renamed in Write too.
 */
#include "catalogue/BalanceJson.h"

#include "catalogue/JsonFieldReader.h"
#include "catalogue/JsonFieldWriter.h"

namespace {

// Builds error paths such as Tax_Gacha_Rare[2]; applied twice it gives Tax_Gacha_Rare[2][0].
std::string Indexed(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Calls read(key, value, path) for every entry of a JSON object keyed by names of E.
template <typename E, typename Read>
bool ReadKeyedObject(JsonFieldReader& in, const std::string& path, const Json& value, Read read) {
    // The type is tested first because the loop below takes the keys of an object as enumerator
    // names. Nothing is passed to read when the value has another type.
    if (!value.is_object()) {
        in.Error(path, "expected an object keyed by " + std::string(EnumTypeName<E>()) + " names, found " +
                           JsonValue::Describe(value));
        return false;
    }
    bool ok = true;
    for (const auto& [name, entry] : value.items()) {
        const std::string entryPath = path + "." + name;
        int32_t raw = 0;
        // The JsonValue parsers used here return a problem text, and an empty text means success;
        // raw is meaningful only then.
        std::string problem = JsonValue::ParseEnumName(name, EnumCodecOf<E>(), raw);
        if (!problem.empty()) {
            in.Error(entryPath, std::move(problem));
            ok = false;
            // A bad key is skipped rather than ending the loop, so one pass reports the problems
            // of all entries.
            continue;
        }
        // read stands to the left of && so that it runs even after an earlier entry failed. The
        // other way round, the first failure would silence the errors of the entries after it.
        ok = read(static_cast<E>(raw), entry, entryPath) && ok;
    }
    return ok;
}

bool ReadRareWeights(JsonFieldReader& in, const std::string& path, const Json& value, RareWeights& weights) {
    // Filled apart from the caller's weights, so that an object with one bad entry cannot leave a
    // half-replaced table behind.
    RareWeights read;
    const bool ok = ReadKeyedObject<ItemRare>(in, path, value,
                                              [&](ItemRare rare, const Json& entry, const std::string& at) {
                                                  float weight = 0.0f;
                                                  std::string problem = JsonValue::ToFloat(entry, weight);
                                                  // The sign is looked at only after a successful
                                                  // conversion, so the conversion's own message is
                                                  // kept. A weight of 0 is accepted.
                                                  if (problem.empty() && weight < 0.0f)
                                                      problem = "a weight cannot be negative";
                                                  if (!problem.empty()) {
                                                      in.Error(at, std::move(problem));
                                                      return false;
                                                  }
                                                  // Appending keeps the entries in the order in which
                                                  // the object yields them, which matters because that
                                                  // order is also the draw order.
                                                  read.emplace_back(rare, weight);
                                                  return true;
                                              });
    if (ok) weights = std::move(read);
    return ok;
}

void ReadRareWeightsList(JsonFieldReader& in, const std::string& name, std::vector<RareWeights>& lists) {
    const Json* value = in.Take(name);
    // When the reader has no value for this name, the list keeps what it held before, which for a
    // fresh record is the default.
    if (!value) return;
    if (!value->is_array()) {
        in.Error(name, "expected a list of weight objects, found " + JsonValue::Describe(*value));
        return;
    }
    // Sized up front so that entry i of the result belongs to tax period i, and each call fills
    // its own slot.
    std::vector<RareWeights> read(value->size());
    bool ok = true;
    for (size_t i = 0; i < value->size(); ++i)
        ok = ReadRareWeights(in, Indexed(name, i), (*value)[i], read[i]) && ok;
    if (ok) lists = std::move(read);
}

void ReadRareLists(JsonFieldReader& in, const std::string& name, std::vector<std::vector<ItemRare>>& lists) {
    const Json* value = in.Take(name);
    if (!value) return;
    if (!value->is_array()) {
        in.Error(name, "expected a list of rarity lists, found " + JsonValue::Describe(*value));
        return;
    }
    std::vector<std::vector<ItemRare>> read(value->size());
    bool ok = true;
    for (size_t i = 0; i < value->size(); ++i) {
        const Json& list = (*value)[i];
        if (!list.is_array()) {
            in.Error(Indexed(name, i),
                     "expected a list of ItemRare names, found " + JsonValue::Describe(list));
            // Marks the whole table as failed, but goes on to the next period so that its errors
            // are reported as well.
            ok = false;
            continue;
        }
        for (size_t j = 0; j < list.size(); ++j) {
            int32_t raw = 0;
            std::string problem = JsonValue::ToEnum(list[j], EnumCodecOf<ItemRare>(), raw);
            if (!problem.empty()) {
                in.Error(Indexed(Indexed(name, i), j), std::move(problem));
                ok = false;
            }
            // The rarity is appended even when its name was bad. That value never reaches the
            // record, because ok is false by then and the local lists are dropped.
            read[i].push_back(static_cast<ItemRare>(raw));
        }
    }
    if (ok) lists = std::move(read);
}

void ReadDifficulties(JsonFieldReader& in, std::map<StageDifficulty, StageDifficultyData>& difficulties) {
    const std::string name = "DifficultyData";
    const Json* value = in.Take(name);
    if (!value) return;
    std::map<StageDifficulty, StageDifficultyData> read;
    // Only an unknown difficulty name or an entry that is not an object makes ok false. In either
    // case the whole map is dropped, including the difficulties that were read properly.
    const bool ok = ReadKeyedObject<StageDifficulty>(
        in, name, *value, [&](StageDifficulty difficulty, const Json& entry, const std::string& at) {
            if (!entry.is_object()) {
                in.Error(at, "expected an object, found " + JsonValue::Describe(entry));
                return false;
            }
            JsonFieldReader fields = in.Child(entry, at);
            // Indexing creates the entry with its default values, and the visit then fills in the
            // fields.
            read[difficulty].VisitFields(fields);
            // This has to follow the visit: a field can be called unknown only after the record
            // has asked for the ones it knows.
            fields.ReportUnknownFields();
            return true;
        });
    if (ok) difficulties = std::move(read);
}

void ReadExperience(JsonFieldReader& in, std::map<ExperienceAct, int32_t>& amounts) {
    const std::string name = "Experience_Amount";
    const Json* value = in.Take(name);
    if (!value) return;
    std::map<ExperienceAct, int32_t> read;
    const bool ok = ReadKeyedObject<ExperienceAct>(
        in, name, *value, [&](ExperienceAct act, const Json& entry, const std::string& at) {
            // read[act] creates the entry before the conversion runs. After a failure the leftover
            // entry disappears with the local map.
            std::string problem = JsonValue::ToInt(entry, read[act]);
            if (problem.empty()) return true;
            in.Error(at, std::move(problem));
            return false;
        });
    if (ok) amounts = std::move(read);
}

Json WriteRareWeights(const RareWeights& weights) {
    Json object = Json::object();
    // Writes in the order of the sequence. The rarity is the key, so if a table listed one rarity
    // twice, the later weight would replace the earlier one.
    for (const auto& [rare, weight] : weights)
        object[std::string(EnumName(rare))] = JsonValue::FromFloat(weight);
    return object;
}

}  // namespace

void BalanceJson::Read(JsonFieldReader& in, BalanceData& balance) {
    ReadDifficulties(in, balance.DifficultyData);
    in.Field("AdsRemoveItemGap", balance.AdsRemoveItemGap);
    in.Field("AdsSpinItemCount", balance.AdsSpinItemCount);
    in.Field("ShowAdsSpinCount", balance.ShowAdsSpinCount);
    in.Field("Stage_Turn_List", balance.Stage_Turn_List);
    ReadRareWeightsList(in, "Stage_ItemRare_Gacha_Percent", balance.Stage_ItemRare_Gacha_Percent);
    ReadRareWeightsList(in, "Stage_TreasureRare_Gacha_Percent", balance.Stage_TreasureRare_Gacha_Percent);
    ReadRareLists(in, "Tax_Gacha_Rare", balance.Tax_Gacha_Rare);
    if (const Json* weights = in.Take("Random_Rare_Percent")) {
        // The result can be ignored: on failure the errors are already with the reader and
        // Random_Rare_Percent is unchanged.
        ReadRareWeights(in, "Random_Rare_Percent", *weights, balance.Random_Rare_Percent);
    }
    ReadExperience(in, balance.Experience_Amount);
    in.Field("NeedExp", balance.NeedExp);
}

Json BalanceJson::Write(const BalanceData& balance) {
    Json difficulties = Json::object();
    for (const auto& [difficulty, data] : balance.DifficultyData) {
        JsonFieldWriter fields;
        // The same VisitFields serves reading, which assigns to the fields, so it is given a copy
        // instead of the const record.
        StageDifficultyData copy = data;
        copy.VisitFields(fields);
        difficulties[std::string(EnumName(difficulty))] = fields.Object();
    }
    Json itemWeights = Json::array();
    for (const RareWeights& weights : balance.Stage_ItemRare_Gacha_Percent)
        itemWeights.push_back(WriteRareWeights(weights));
    Json treasureWeights = Json::array();
    for (const RareWeights& weights : balance.Stage_TreasureRare_Gacha_Percent) {
        treasureWeights.push_back(WriteRareWeights(weights));
    }
    Json taxRares = Json::array();
    for (const std::vector<ItemRare>& rares : balance.Tax_Gacha_Rare) {
        // A period without rarities is still written as an empty list. Leaving it out would shift
        // the later periods to wrong indices.
        Json names = Json::array();
        for (const ItemRare rare : rares)
            names.push_back(JsonValue::FromEnum(EnumCodecOf<ItemRare>(), ToInt(rare)));
        taxRares.push_back(std::move(names));
    }
    Json experience = Json::object();
    for (const auto& [act, amount] : balance.Experience_Amount)
        experience[std::string(EnumName(act))] = amount;

    Json out = Json::object();
    out["DifficultyData"] = std::move(difficulties);
    out["AdsRemoveItemGap"] = balance.AdsRemoveItemGap;
    out["AdsSpinItemCount"] = balance.AdsSpinItemCount;
    out["ShowAdsSpinCount"] = balance.ShowAdsSpinCount;
    out["Stage_Turn_List"] = balance.Stage_Turn_List;
    out["Stage_ItemRare_Gacha_Percent"] = std::move(itemWeights);
    out["Stage_TreasureRare_Gacha_Percent"] = std::move(treasureWeights);
    out["Tax_Gacha_Rare"] = std::move(taxRares);
    out["Random_Rare_Percent"] = WriteRareWeights(balance.Random_Rare_Percent);
    out["Experience_Amount"] = std::move(experience);
    out["NeedExp"] = balance.NeedExp;
    return out;
}
