#include "progression/QuestEventBase.h"

#include <limits>
#include <map>

#include "run/Player_Log_Data.h"

namespace {

// The sum over `items` of their counts in `counts`, stopping at the top of the 32-bit range.
int32_t SumCounts(const std::vector<Item>& items, const std::map<Item, int32_t>& counts) {
    int64_t sum = 0;
    for (const Item item : items) {
        const auto found = counts.find(item);
        if (found != counts.end()) sum += found->second;
    }
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(sum > top ? top : sum);
}

}  // namespace

int32_t QuestEvent_Spin::GetQuestPluscount(const Player_Log_Data& log) const {
    return log.SpinCount;
}

int32_t QuestEvent_Destroy_Item::GetQuestPluscount(const Player_Log_Data& log) const {
    return SumCounts(Items, log.Game_RemoveItems);
}

int32_t QuestEvent_Add_Item::GetQuestPluscount(const Player_Log_Data& log) const {
    return SumCounts(Items, log.Game_AddItems);
}
