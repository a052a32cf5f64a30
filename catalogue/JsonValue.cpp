/*
 * Turns single JSON values into C++ fields, and floats and enumeration values back into JSON. The
 * reading functions check the JSON type first, then the range where one applies, and assign the
 * target as their last step, which is what keeps it unchanged on an error. ToEnum checks for a
 * text and leaves the lookup to ParseEnumName, which takes a bare name. Describe and WithArticle
 * supply the wording of the errors.
 */
#include "catalogue/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "catalogue/RecordText.h"

std::string JsonValue::WithArticle(std::string_view word) {
    const bool vowel =
        !word.empty() && std::string_view("AEIOUaeiou").find(word.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(word);
}

std::string JsonValue::Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "an unreadable value";
    }
}

std::string JsonValue::ToInt(const Json& value, int32_t& out) {
    // is_number_integer is also true for unsigned numbers, so this branch must come first. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return "integer " + value.dump() + " is out of the 32-bit range";
        }
        out = static_cast<int32_t>(number);
        return {};
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
            return "integer " + value.dump() + " is out of the 32-bit range";
        }
        out = static_cast<int32_t>(number);
        return {};
    }
    // A whole number written with a decimal point, such as 3.0, is stored as a float and is
    // rejected here too.
    return "expected an integer, found " + Describe(value);
}

std::string JsonValue::ToFloat(const Json& value, float& out) {
    if (!value.is_number()) return "expected a number, found " + Describe(value);
    const double number = value.get<double>();
    // The check is made on the double, because casting a value beyond the float range, such as
    // 1e39, is undefined. Digits too fine for a float are rounded, not rejected.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return "number " + value.dump() + " is out of range";
    }
    out = static_cast<float>(number);
    return {};
}

std::string JsonValue::ToBool(const Json& value, bool& out) {
    if (!value.is_boolean()) return "expected true or false, found " + Describe(value);
    out = value.get<bool>();
    return {};
}

std::string JsonValue::ToText(const Json& value, std::string& out) {
    if (!value.is_string()) return "expected a text, found " + Describe(value);
    out = value.get<std::string>();
    return {};
}

std::string JsonValue::ToEnum(const Json& value, const EnumCodec& codec, int32_t& out) {
    if (!value.is_string()) {
        return "expected " + WithArticle(std::string(codec.typeName) + " name") + ", found " +
               Describe(value);
    }
    return ParseEnumName(value.get<std::string>(), codec, out);
}

std::string JsonValue::ParseEnumName(const std::string& name, const EnumCodec& codec, int32_t& out) {
    const std::optional<int32_t> parsed = codec.parse(name);
    if (!parsed) return "unknown " + std::string(codec.typeName) + " name \"" + name + "\"";
    out = *parsed;
    return {};
}

Json JsonValue::FromFloat(float value) {
    // Widening the float directly would carry its binary error into the double; parsing the short
    // text gives the double nearest to the authored decimal.
    const std::string text = RecordText::Decimal(value);
    double number = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

Json JsonValue::FromEnum(const EnumCodec& codec, int32_t value) {
    const std::string_view name = codec.nameOf(value);
    if (name.empty()) return value;
    return std::string(name);
}
