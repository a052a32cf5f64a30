/*
 * Joins the location parts and the message into one line, putting ": " between them.
 */
#include "catalogue/ContentError.h"

std::string ContentError::ToString() const {
    std::string text;
    for (const std::string* part : {&file, &record, &field}) {
        if (part->empty()) continue;
        text += *part;
        text += ": ";
    }
    return text + message;
}
