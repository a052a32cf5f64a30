/*
 * Keeps one process-wide scale callback and asks it anew on each Scale call, answering 1 while
 * none is set.
 */
#include "presentation/WidgetTime.h"

namespace {

std::function<float()>& Source() {
    static std::function<float()> source;
    return source;
}

}  // namespace

void WidgetTime::SetScaleSource(std::function<float()> source) {
    Source() = std::move(source);
}

float WidgetTime::Scale() {
    const std::function<float()>& source = Source();
    return source ? source() : 1.0f;
}
