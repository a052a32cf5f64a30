/*
 * Reduces the field types that records add to the basic visits a reader or writer implements.
 * Pictures travel as texts, a job limit as a nested object, and the four effect slot types as one
 * root pointer with the EffectFamily of the slot. Where a temporary stands in for the field, it is
 * copied back after the visit, so the same call serves reading and writing.
 */
#include "catalogue/RecordVisitor.h"

#include "catalogue/JobLimit.h"
#include "rulecore/DestroyEventBase.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureDestroyEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"

namespace {

// Effects travel through the visitor as their common root; the registry creates only classes of
// the family asked for, so the cast back to the slot's base cannot fail for a registered class.
template <typename Base>
void VisitTypedEffect(std::shared_ptr<const Base>& slot,
                      const std::function<void(std::shared_ptr<const EffectObject>&)>& visit) {
    std::shared_ptr<const EffectObject> effect = slot;
    visit(effect);
    // Null stays null through the cast, and a writer that leaves the root alone gets the same
    // object back in the slot.
    slot = std::dynamic_pointer_cast<const Base>(effect);
}

}  // namespace

void RecordVisitor::Field(std::string_view name, std::vector<ImageRef>& images) {
    std::vector<std::string> texts;
    texts.reserve(images.size());
    for (const ImageRef& image : images) texts.push_back(image.text);
    VisitTextList(name, texts);
    // The visitor may have changed the number of texts, so the list is rebuilt instead of updated
    // in place.
    images.clear();
    for (std::string& text : texts) images.push_back(ImageRef{std::move(text)});
}

void RecordVisitor::Field(std::string_view name, JobLimit& limit) {
    VisitObject(name, [&limit](RecordVisitor& fields) { limit.VisitFields(fields); });
}

void RecordVisitor::Field(std::string_view name, std::shared_ptr<const SpinEventBase>& effect) {
    VisitTypedEffect(effect, [&](auto& root) { VisitEffect(name, EffectFamily::ItemSpin, root); });
}

void RecordVisitor::Field(std::string_view name, std::shared_ptr<const DestroyEventBase>& effect) {
    VisitTypedEffect(effect, [&](auto& root) { VisitEffect(name, EffectFamily::ItemDestroy, root); });
}

void RecordVisitor::Field(std::string_view name, std::shared_ptr<const TreasureSpinEventBase>& effect) {
    VisitTypedEffect(effect, [&](auto& root) { VisitEffect(name, EffectFamily::TreasureSpin, root); });
}

void RecordVisitor::Field(std::string_view name, std::shared_ptr<const TreasureDestroyEventBase>& effect) {
    VisitTypedEffect(effect, [&](auto& root) { VisitEffect(name, EffectFamily::TreasureDestroy, root); });
}
