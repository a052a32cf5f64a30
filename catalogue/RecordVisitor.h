#pragma once
// The field visitor of whole authored records: the shapes of effect parameters plus what only
// records have (pictures, the nested job limit and the effect objects themselves).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/ImageRef.h"
#include "rulecore/EffectFamily.h"
#include "rulecore/FieldVisitor.h"

class EffectObject;
class SpinEventBase;
class DestroyEventBase;
class TreasureSpinEventBase;
class TreasureDestroyEventBase;
struct JobLimit;

class RecordVisitor : public FieldVisitor {
public:
    using FieldVisitor::Field;

    void Field(std::string_view name, ImageRef& image) { VisitText(name, image.text); }
    void Field(std::string_view name, std::vector<ImageRef>& images);
    void Field(std::string_view name, JobLimit& limit);

    // An effect slot; none is nullptr.
    void Field(std::string_view name, std::shared_ptr<const SpinEventBase>& effect);
    void Field(std::string_view name, std::shared_ptr<const DestroyEventBase>& effect);
    void Field(std::string_view name, std::shared_ptr<const TreasureSpinEventBase>& effect);
    void Field(std::string_view name, std::shared_ptr<const TreasureDestroyEventBase>& effect);

protected:
    // A nested object whose own fields visitFields lists.
    virtual void VisitObject(std::string_view name,
                             const std::function<void(RecordVisitor&)>& visitFields) = 0;
    // An effect slot of one family. A reader replaces the pointer with a new object of that
    // family (or nullptr); a writer only reads it.
    virtual void VisitEffect(std::string_view name, EffectFamily family,
                             std::shared_ptr<const EffectObject>& effect) = 0;
};
