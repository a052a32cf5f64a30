#pragma once
// One item's authored record, and the text functions that turn it into rich text for the item
// and offer views. Loaded once and never changed; owned instances refer to it by identifier.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/ImageRef.h"
#include "catalogue/JobLimit.h"
#include "catalogue/RgbColor.h"
#include "rulecore/Enums.h"

class SpinEventBase;
class DestroyEventBase;
class RecordVisitor;

struct ItemData {
    // Format strings: {0} is the value, {1} the indent in percent of the text width.
    static constexpr std::string_view IndentStartStr = "<indent={1}%>";
    static constexpr std::string_view IndentEndStr = "</indent>";
    static constexpr std::string_view GoldFormat = "<color=#EC6300>골드</color>:<indent={1}%>{0}개</indent>";
    static constexpr std::string_view Near_DescriptionFormat =
        "<color=#003FB7>인접</color>:<indent={1}%>{0}</indent>";
    static constexpr std::string_view Destroy_DescriptionFormat =
        "<color=#CA0700>파괴</color>:<indent={1}%>{0}</indent>";
    static constexpr std::string_view Deathrattle_DescriptionFormat =
        "<color=#6200AB>유언</color>:<indent={1}%>{0}</indent>";
    static constexpr std::string_view DescriptionFormat =
        "<color=#008E20>효과</color>:<indent={1}%>{0}</indent>";

    ::Item Item = ::Item::Null;
    ImageRef Image;
    std::string Name;
    std::string Near_Description;
    std::string Destroy_Description;
    std::string Deathrattle_Description;
    std::string Description;
    ItemKind Kind = ItemKind::Null;
    ItemRare Rare = ItemRare::Normal;
    int32_t SpinGold = 0;
    bool GachaFlag = true;
    bool JobLimitFlag = false;
    ::JobLimit JobLimit;
    std::shared_ptr<const SpinEventBase> SpinEvent;        // none = nullptr
    std::shared_ptr<const DestroyEventBase> DestroyEvent;  // none = nullptr

    // Black and empty for a value outside the rarity table.
    static RgbColor GetRareColor(ItemRare rare);
    static std::string_view GetRareStr(ItemRare rare);
    // Empty for Null, Hunt and any value outside the table.
    static std::string_view GetKindStr(ItemKind kind);
    // The family icon of the installed item catalogue; none for Null or an unknown family.
    static ImageRef GetKindImage(ItemKind kind);

    std::string GetNameStr() const;
    std::string GetGoldStr(float indent) const;
    std::string GetNear_DescriptionStr(float indent) const;
    std::string GetDestory_DescriptionStr(float indent) const;
    std::string GetDeathrattle_DescriptionStr(float indent) const;
    std::string GetDescriptionStr(float indent) const;
    // Every non-empty line (gold, adjacency, destroy, effect, last words), one per line, expanded
    // by the description builder.
    std::string Sort_ItemDescription(float indent) const;

    void VisitFields(RecordVisitor& fields);
};
