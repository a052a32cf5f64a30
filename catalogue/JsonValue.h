#pragma once
// Conversions of single JSON values into the field shapes of authored content. Each returns the
// empty text on success, otherwise what is wrong, in an author's words; the target is left
// untouched on failure so a bad field keeps the record's default.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "rulecore/EnumCodec.h"

// Objects keep their authored key order: rarity weights are drawn in that order.
using Json = nlohmann::ordered_json;

struct JsonValue {
    static std::string ToInt(const Json& value, int32_t& out);
    static std::string ToFloat(const Json& value, float& out);
    static std::string ToBool(const Json& value, bool& out);
    static std::string ToText(const Json& value, std::string& out);
    static std::string ToEnum(const Json& value, const EnumCodec& codec, int32_t& out);
    static std::string ParseEnumName(const std::string& name, const EnumCodec& codec, int32_t& out);

    // The JSON number of a float with the float's shortest decimal form (0.1f as 0.1, not as
    // 0.10000000149011612), so a dump reads the way it was authored.
    static Json FromFloat(float value);
    // The name of an enumeration value, or the raw number when the value has no name.
    static Json FromEnum(const EnumCodec& codec, int32_t value);

    // "an ItemRare", "a Job": the word with its indefinite article, for messages.
    static std::string WithArticle(std::string_view word);

    // "a text", "an integer", ... for messages.
    static std::string Describe(const Json& value);
};
