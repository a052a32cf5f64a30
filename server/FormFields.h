#pragma once
// The fields of an "application/x-www-form-urlencoded" body ('+' is a space, %XX a byte).
// Parsed by hand rather than through the HTTP library, which would merge the URL's query into
// the same fields: a record must come from the body and nowhere else.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FormFields {
public:
    // None when the body is not a well-formed form or names a field twice (which copy would be
    // meant is anybody's guess).
    static std::optional<FormFields> Parse(std::string_view body);
    // The same into this form, reusing the storage of the fields it held before (a server
    // connection keeps one form for all of its requests). False, and empty, as Parse gives none.
    bool Read(std::string_view body);

    const std::string* Find(std::string_view name) const;

private:
    bool NamesAFieldTwice() const;

    // [0, count_) are the fields; the rest are kept for their capacity.
    std::vector<std::pair<std::string, std::string>> fields_;
    size_t count_ = 0;
};
