#pragma once
// Name <-> value conversion of one enumeration as plain function pointers, so code that reads
// or writes authored objects handles every enumeration with one operation instead of eighteen.

#include <cstdint>
#include <optional>
#include <string_view>

#include "rulecore/Enums.h"

struct EnumCodec {
    std::string_view typeName;
    std::string_view (*nameOf)(int32_t value);               // empty for a value outside the table
    std::optional<int32_t> (*parse)(std::string_view name);  // exact, case-sensitive
};

template <typename E>
const EnumCodec& EnumCodecOf() {
    static const EnumCodec codec{
        EnumTypeName<E>(),
        [](int32_t value) { return EnumName(static_cast<E>(value)); },
        [](std::string_view name) -> std::optional<int32_t> {
            const std::optional<E> parsed = ParseEnum<E>(name);
            if (!parsed) return std::nullopt;
            return ToInt(*parsed);
        },
    };
    return codec;
}
