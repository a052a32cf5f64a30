#pragma once
// The rich-text building blocks of the record views: filling a format, keeping words whole,
// writing an indent.

#include <string>
#include <string_view>

struct RecordText {
    // The shortest decimal text that reads back as the same float: 27.5 -> "27.5", 30 -> "30".
    static std::string Decimal(float indent);

    // `format` with every "{0}" replaced by `value` and every "{1}" by the indent.
    static std::string Fill(std::string_view format, std::string_view value, float indent);

    // Every piece between spaces as "<nobr>piece</nobr> " (trailing space after the last one
    // too), so the layout breaks lines only between the authored words. Two spaces in a row give
    // an empty piece, which keeps its tags. The empty text gives the empty text.
    static std::string NonBreakingWords(std::string_view text);

    // One description line of an item or treasure view: empty for an empty description,
    // otherwise the filled format with "@" turned into line breaks, as non-breaking words.
    static std::string DescriptionLine(std::string_view format, std::string_view description, float indent);
};
