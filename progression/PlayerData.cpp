/*
 * Derives levels and progress from raw experience and the balance table, and keeps clear counts
 * and option flags. The variants taking a job look up its experience and pass it to the number
 * variants, which supply the installed table to the ones holding the rule. Reads use find, so
 * asking about a job adds no entry to the saved maps.
 */
#include "progression/PlayerData.h"

#include <algorithm>
#include <limits>

#include "catalogue/BalanceManager.h"
#include "progression/ProfileStore.h"

namespace {

const BalanceData& InstalledBalance() {
    return BalanceManager::Instance().BalanceData;
}

// The sum of the first `count` entries of NeedExp, in 64 bits so a long table cannot wrap.
int64_t SumOfFirst(const BalanceData& balance, int32_t count) {
    int64_t sum = 0;
    // A negative count becomes 0 before the cast, which would otherwise make it a huge size_t.
    const auto end = std::min<size_t>(static_cast<size_t>(std::max(count, 0)), balance.NeedExp.size());
    for (size_t i = 0; i < end; ++i) sum += balance.NeedExp[i];
    return sum;
}

// Callers add or subtract in 64 bits and clamp afterwards, since signed 32-bit overflow is
// undefined.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The clear counts of one job (const or not, as the profile); none for a value that is no job.
template <typename Profile>
auto ClearCountsOf(Profile& profile, Job job) -> decltype(&profile.Adventurer_StageClearCount) {
    switch (job) {
        case Job::Adventurer:
            return &profile.Adventurer_StageClearCount;
        case Job::Priest:
            return &profile.Priest_StageClearCount;
        case Job::Magician:
            return &profile.Magician_StageClearCount;
    }
    // Reached by a Job value outside the three cases; both callers test for null.
    return nullptr;
}

}  // namespace

// ---- Experience and levels ------------------------------------------------------------------

int32_t PlayerData::GetJobExperience(Job _job) const {
    const auto found = JobExperience.find(_job);
    return found == JobExperience.end() ? 0 : found->second;
}

void PlayerData::PlusEXP(Job _job, int32_t _value) {
    // A job's first experience creates its entry at 0. Adding 100 to 2,147,483,600 stores
    // 2,147,483,647; a negative value lowers the total.
    int32_t& experience = JobExperience[_job];
    experience = ClampToInt32(int64_t{experience} + _value);
}

int32_t PlayerData::GetLevel(Job _job) const {
    return GetLevel(GetJobExperience(_job));
}

int32_t PlayerData::GetLevel(int32_t Experience) {
    return GetLevel(InstalledBalance(), Experience);
}

int32_t PlayerData::GetLevel(const BalanceData& balance, int32_t Experience) {
    return balance.GetLevel(Experience);
}

int32_t PlayerData::GetNeedExperience(int32_t _Level) {
    return GetNeedExperience(InstalledBalance(), _Level);
}

int32_t PlayerData::GetNeedExperience(const BalanceData& balance, int32_t _Level) {
    // Levels start at 1: with NeedExp {100, 200}, level 2 reads entry 1, which is 200, and level 3
    // gives 0.
    if (_Level < 1 || static_cast<size_t>(_Level) > balance.NeedExp.size()) return 0;
    return balance.NeedExp[static_cast<size_t>(_Level - 1)];
}

int32_t PlayerData::GetNowRemainder(Job _job) const {
    return GetNowRemainder(GetJobExperience(_job));
}

int32_t PlayerData::GetNowRemainder(int32_t Experience) {
    return GetNowRemainder(InstalledBalance(), Experience);
}

int32_t PlayerData::GetNowRemainder(const BalanceData& balance, int32_t Experience) {
    const int32_t level = GetLevel(balance, Experience);
    // At level 1 nothing is completed yet, so the whole experience counts. Above it the completed
    // levels are taken off: with NeedExp starting 100, 200 and 350 experience at level 3, 350 -
    // 300 leaves 50.
    if (level <= 1) return Experience;
    return ClampToInt32(int64_t{Experience} - SumOfFirst(balance, level - 1));
}

float PlayerData::GetExperiencePercent(Job _job) const {
    return GetExperiencePercent(GetJobExperience(_job));
}

float PlayerData::GetExperiencePercent(int32_t Experience) {
    return GetExperiencePercent(InstalledBalance(), Experience);
}

float PlayerData::GetExperiencePercent(const BalanceData& balance, int32_t Experience) {
    const int32_t need = GetNeedExperience(balance, GetLevel(balance, Experience));
    // Only an empty or broken table (which the content check reports) has nothing to divide by;
    // a full bar is what the player would read from it.
    if (need <= 0) return 1.0f;
    // Integer division would drop the fraction: 50 of 200 is 0.25. The ratio is not capped, so a
    // remainder above need gives more than 1.
    return static_cast<float>(GetNowRemainder(balance, Experience)) / static_cast<float>(need);
}

// ---- Clears ---------------------------------------------------------------------------------

void PlayerData::StageClear(Job _job, StageDifficulty _diffi) {
    if (auto* counts = ClearCountsOf(*this, _job)) {
        int32_t& count = (*counts)[_diffi];
        if (count < std::numeric_limits<int32_t>::max()) ++count;
    }
}

bool PlayerData::Get_StageClearFlag(Job _job, StageDifficulty _diffi) const {
    const auto* counts = ClearCountsOf(*this, _job);
    if (!counts) return false;
    const auto found = counts->find(_diffi);
    // A stored 0 reads the same as a missing entry.
    return found != counts->end() && found->second > 0;
}

// ---- Stories and options --------------------------------------------------------------------

bool PlayerData::GetJobStoryFlags(Job _job) const {
    const auto found = JobStoryFlags.find(_job);
    return found != JobStoryFlags.end() && found->second;
}

void PlayerData::ShowJobStoryFlags(Job _job) {
    JobStoryFlags[_job] = true;
}

void PlayerData::ChangeBGMMuteFlag() {
    BGMMuteFlag = !BGMMuteFlag;
    ProfileStore::Save(*this);
}

void PlayerData::ChangeSFXMuteFlag() {
    SFXMuteFlag = !SFXMuteFlag;
    ProfileStore::Save(*this);
}

void PlayerData::ChangeStoryRePlayFlag() {
    StoryRePlayFlag = !StoryRePlayFlag;
    ProfileStore::Save(*this);
}
