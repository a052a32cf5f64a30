/*
 * Turns loaded content into a single JSON object. Record types are written by their own
 * VisitFields, so a field added there appears in the dump without a change here, while the balance
 * record goes through BalanceJson.
 */
#include "catalogue/CatalogueJson.h"

#include "catalogue/BalanceJson.h"
#include "catalogue/JsonFieldWriter.h"

namespace {

// Records are written from a copy: visiting takes the fields by reference, and a copy of a
// record is cheap (its effects are shared, not copied).
template <typename Record>
Json WriteRecord(Record record) {
    JsonFieldWriter writer;
    record.VisitFields(writer);
    return writer.Object();
}

template <typename Id, typename Record>
Json WriteRecords(const std::map<Id, Record>& records) {
    // Records come out in ascending order of their map key. The key itself is not written, so the
    // list shows only what the record's fields say.
    Json list = Json::array();
    for (const auto& [id, record] : records) list.push_back(WriteRecord(record));
    return list;
}

}  // namespace

Json CatalogueJson::WriteEnums() {
    Json enums = Json::object();
    for (const EnumTable& table : AllEnumTables()) {
        Json values = Json::object();
        for (const auto& [value, name] : table.entries) values[std::string(name)] = value;
        enums[std::string(table.typeName)] = std::move(values);
    }
    return enums;
}

Json CatalogueJson::Write(const GameContent& content) {
    Json kindImages = Json::object();
    // The picture reference is written as its raw text, the form in which it was authored.
    for (const auto& [kind, image] : content.Items.ItemKindImages)
        kindImages[std::string(EnumName(kind))] = image.text;

    Json out = Json::object();
    out["enums"] = WriteEnums();
    out["ItemKindImages"] = std::move(kindImages);
    out["items"] = WriteRecords(content.Items.ItemDatas);
    out["treasures"] = WriteRecords(content.Treasures.TreasureDatas);
    out["jobs"] = WriteRecords(content.JobDatas);
    out["balance"] = BalanceJson::Write(content.Balance.BalanceData);
    return out;
}
