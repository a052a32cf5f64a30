#pragma once
// The fields of an "application/x-www-form-urlencoded" body ('+' is a space, %XX a byte).
// Parsed by hand rather than through the HTTP library, which would merge the URL's query into
// the same fields: a record must come from the body and nowhere else.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class FormFields {
public:
    // None when the body is not a well-formed form or names a field twice (which copy would be
    // meant is anybody's guess).
    static std::optional<FormFields> Parse(std::string_view body);

    const std::string* Find(std::string_view name) const;
    // The field's value moved out of the form (empty when there is none).
    std::string Take(std::string_view name);

private:
    std::map<std::string, std::string, std::less<>> fields_;
};
