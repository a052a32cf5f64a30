#include "catalogue/EffectReferences.h"

#include "rulecore/EffectObject.h"

namespace {

// The parameters that bring items into the run: items to add or give, what an item changes
// into, what a last effect leaves, the keys of a drawn set. Every other item parameter names
// items the effect looks for (neighbours, the inventory, what it consumes). Two treasure classes
// use the common names the other way round.
bool Makes(std::string_view effect, std::string_view field) {
    if (effect == "Treasure_SpinEvent_If_Item_Add_Plus_Gold") return false;  // PlusItems: what it pays for
    if (effect == "Treasure_SpinEvent_Destroy_Percent_Plus_Item") return field == "Items";
    return field == "AddItems" || field == "PlusItems" || field == "ChangeItem" || field == "RandomItems" ||
           field == "Add_ItemPercent";
}

// Reads only: every value is handed back exactly as it came.
class ReferenceCollector final : public FieldVisitor {
public:
    ReferenceCollector(EffectReferences& into, std::string_view effect) : into_(into), effect_(effect) {}

protected:
    void VisitInt(std::string_view, int32_t&) override {}
    void VisitFloat(std::string_view, float&) override {}
    void VisitBool(std::string_view, bool&) override {}
    void VisitText(std::string_view, std::string&) override {}
    void VisitIntList(std::string_view, std::vector<int32_t>&) override {}
    void VisitFloatList(std::string_view, std::vector<float>&) override {}
    void VisitTextList(std::string_view, std::vector<std::string>&) override {}
    void VisitRange(std::string_view, float&, float&) override {}
    void VisitEnum(std::string_view name, const EnumCodec& codec, int32_t& value) override {
        Note(codec, value, Makes(effect_, name));
    }
    void VisitEnumList(std::string_view name, const EnumCodec& codec, std::vector<int32_t>& values) override {
        for (const int32_t value : values) Note(codec, value, Makes(effect_, name));
    }
    // A map from an item to an item exchanges the key for the value.
    void VisitEnumMap(std::string_view name, const EnumCodec& keys, const EnumCodec* values,
                      std::vector<std::pair<int32_t, int32_t>>& entries) override {
        for (const auto& [key, value] : entries) {
            Note(keys, key, Makes(effect_, name));
            if (values) Note(*values, value, true);
        }
    }

private:
    void Note(const EnumCodec& codec, int32_t value, bool makes) {
        if (&codec == &EnumCodecOf<Item>()) {
            into_.items.insert(static_cast<Item>(value));
            if (makes) into_.made.insert(static_cast<Item>(value));
        }
        if (&codec == &EnumCodecOf<Treasure>()) into_.treasures.insert(static_cast<Treasure>(value));
    }

    EffectReferences& into_;
    std::string_view effect_;
};

}  // namespace

void EffectReferences::Add(const EffectObject* effect) {
    if (!effect) return;
    ReferenceCollector collector(*this, effect->ClassName());
    // The collector writes nothing back that it did not read, so the shared effect is unchanged.
    const_cast<EffectObject*>(effect)->VisitFields(collector);
}
