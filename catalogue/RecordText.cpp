/*
 * Builds the rich text shown for records by plain string passes. DescriptionLine chains the
 * others: it fills the format, turns each @ into a line break and then wraps the pieces between
 * spaces.
 */
#include "catalogue/RecordText.h"

#include <charconv>

std::string RecordText::Decimal(float indent) {
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, indent);
    return std::string(buffer, result.ptr);
}

std::string RecordText::Fill(std::string_view format, std::string_view value, float indent) {
    const std::string indentText = Decimal(indent);
    std::string filled;
    for (size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        // The format is scanned once and inserted text is not scanned again, so a {1} inside the
        // value stays as written. Adding 2 plus the loop's own step skips the three characters of
        // the placeholder.
        if (rest.starts_with("{0}")) {
            filled += value;
            i += 2;
        } else if (rest.starts_with("{1}")) {
            filled += indentText;
            i += 2;
        } else {
            filled += format[i];
        }
    }
    return filled;
}

std::string RecordText::NonBreakingWords(std::string_view text) {
    if (text.empty()) return {};
    std::string words;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        const std::string_view piece =
            text.substr(start, space == std::string_view::npos ? space : space - start);
        words += "<nobr>";
        words += piece;
        words += "</nobr> ";
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return words;
}

std::string RecordText::DescriptionLine(std::string_view format, std::string_view description, float indent) {
    if (description.empty()) return {};
    std::string line = Fill(format, description, indent);
    // A line break is not a space, so "a@b" stays one piece in the wrapping that follows.
    for (char& c : line) {
        if (c == '@') c = '\n';
    }
    return NonBreakingWords(line);
}
