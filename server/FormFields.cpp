#include "server/FormFields.h"

#include <algorithm>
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

// Decodes into `decoded`, whose capacity is reused. False when an escape is malformed.
bool Decode(std::string_view text, std::string& decoded) {
    // Written through a pointer into a string of the right size: a record of ten kilobytes is
    // mostly escapes, and a push_back per byte was a noticeable part of every save.
    decoded.resize(text.size());
    char* out = decoded.data();
    const char* in = text.data();
    const char* const end = in + text.size();
    while (in < end) {
        const char c = *in++;
        if (c == '%') {
            const int high = in < end ? HexValue(in[0]) : -1;
            const int low = in + 1 < end ? HexValue(in[1]) : -1;
            if (high < 0 || low < 0) return false;
            *out++ = static_cast<char>(high * 16 + low);
            in += 2;
        } else {
            *out++ = c == '+' ? ' ' : c;
        }
    }
    decoded.resize(static_cast<size_t>(out - decoded.data()));
    return true;
}

}  // namespace

std::optional<FormFields> FormFields::Parse(std::string_view body) {
    FormFields form;
    if (!form.Read(body)) return std::nullopt;
    return form;
}

bool FormFields::Read(std::string_view body) {
    count_ = 0;
    while (!body.empty()) {
        const size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) continue;
        if (count_ == fields_.size()) fields_.emplace_back();
        auto& [name, value] = fields_[count_];
        const size_t equals = pair.find('=');
        if (!Decode(pair.substr(0, equals), name) ||
            !Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), value)) {
            count_ = 0;
            return false;
        }
        ++count_;
    }
    if (NamesAFieldTwice()) {
        count_ = 0;
        return false;
    }
    return true;
}

bool FormFields::NamesAFieldTwice() const {
    // The game's forms have two to four fields; a body of many thousands must not cost their
    // square.
    if (count_ <= 16) {
        for (size_t i = 0; i < count_; ++i) {
            for (size_t k = i + 1; k < count_; ++k) {
                if (fields_[i].first == fields_[k].first) return true;
            }
        }
        return false;
    }
    std::vector<std::string_view> names;
    names.reserve(count_);
    for (size_t i = 0; i < count_; ++i) names.push_back(fields_[i].first);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

const std::string* FormFields::Find(std::string_view name) const {
    for (size_t i = 0; i < count_; ++i) {
        if (fields_[i].first == name) return &fields_[i].second;
    }
    return nullptr;
}
