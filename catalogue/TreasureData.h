/*
 * Holds what authors write about one treasure, with the display formats its description uses. The
 * defaults are what a field keeps when reading it fails.
 */
#pragma once
// One treasure's authored record.

#include <memory>
#include <string>
#include <string_view>

#include "catalogue/ImageRef.h"
#include "catalogue/JobLimit.h"
#include "rulecore/Enums.h"

class TreasureSpinEventBase;
class TreasureDestroyEventBase;
class RecordVisitor;

struct TreasureData {
    static constexpr std::string_view IndentStartStr = "<indent={1}%>";
    static constexpr std::string_view IndentEndStr = "</indent>";
    // {0} takes the description and {1} the indent, so an indent of 27.5 is written as 27.5%.
    static constexpr std::string_view DescriptionFormat =
        "<color=#008E20>효과</color>:<indent={1}%>{0}</indent>";

    Treasure treasure = Treasure::Null;
    ImageRef Image;
    std::string Name;
    std::string Description;
    ItemKind Kind = ItemKind::Null;
    ItemRare Rare = ItemRare::Normal;
    // False keeps the treasure out of the draw pools; a job can still start with it.
    bool GachaFlag = true;
    // JobLimit matters to the draw pools only while this is true.
    bool JobLimitFlag = false;
    ::JobLimit JobLimit;
    std::shared_ptr<const TreasureSpinEventBase> SpinEvent;        // every shipped treasure has one
    std::shared_ptr<const TreasureDestroyEventBase> DestroyEvent;  // none = nullptr

    std::string GetNameStr() const;
    // The views pass this through the description builder themselves.
    std::string GetDescriptionStr(float indent) const;

    void VisitFields(RecordVisitor& fields);
};
