/*
 * Keeps one process-wide expander, which SetDescriptionExpander replaces and ExpandDescription
 * consults.
 */
#include "catalogue/DescriptionExpander.h"

namespace {

DescriptionExpander& InstalledExpander() {
    // Built on first use, so installing works even during static initialisation.
    static DescriptionExpander expander;
    return expander;
}

}  // namespace

void SetDescriptionExpander(DescriptionExpander expander) {
    InstalledExpander() = std::move(expander);
}

std::string ExpandDescription(std::string_view text, bool sizeFlag) {
    const DescriptionExpander& expander = InstalledExpander();
    return expander ? expander(text, sizeFlag) : std::string(text);
}
