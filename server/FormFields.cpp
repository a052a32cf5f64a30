#include "server/FormFields.h"

#include <array>
#include <cstdint>

namespace {

// The value of each byte as a hexadecimal digit, or -1.
constexpr std::array<int8_t, 256> kHexValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values['a' + i] = static_cast<int8_t>(10 + i);
        values['A' + i] = static_cast<int8_t>(10 + i);
    }
    return values;
}();

int HexValue(char digit) {
    return kHexValues[static_cast<unsigned char>(digit)];
}

std::optional<std::string> Decode(std::string_view text) {
    // Written through a pointer into a string of the right size: a record of ten kilobytes is
    // mostly escapes, and a push_back per byte was a noticeable part of every save.
    std::string decoded(text.size(), '\0');
    char* out = decoded.data();
    const char* in = text.data();
    const char* const end = in + text.size();
    while (in < end) {
        const char c = *in++;
        if (c == '%') {
            const int high = in < end ? HexValue(in[0]) : -1;
            const int low = in + 1 < end ? HexValue(in[1]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            *out++ = static_cast<char>(high * 16 + low);
            in += 2;
        } else {
            *out++ = c == '+' ? ' ' : c;
        }
    }
    decoded.resize(static_cast<size_t>(out - decoded.data()));
    return decoded;
}

}  // namespace

std::optional<FormFields> FormFields::Parse(std::string_view body) {
    FormFields form;
    while (!body.empty()) {
        const size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        std::optional<std::string> name = Decode(pair.substr(0, equals));
        std::optional<std::string> value =
            Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!name || !value) return std::nullopt;
        if (!form.fields_.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
    }
    return form;
}

const std::string* FormFields::Find(std::string_view name) const {
    const auto found = fields_.find(name);
    return found != fields_.end() ? &found->second : nullptr;
}

std::string FormFields::Take(std::string_view name) {
    const auto found = fields_.find(name);
    return found != fields_.end() ? std::move(found->second) : std::string();
}
