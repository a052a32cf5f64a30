/*
 * Fills a tabbed collection grid from the item and treasure catalogues. The first opening
 * distributes the records into one list per kind, and every opening sorts those lists again and
 * rewrites the tab captions. Choosing a tab runs its handler, which sets the kind's items and then
 * its treasures into the grid's cells. Each cell works out its own lock from the profile's level
 * in the record's job, and a locked cell reports an empty subject.
 */
#include "presentation/Intro_InvenPopup.h"

#include "catalogue/ItemManager.h"
#include "catalogue/JobData.h"
#include "catalogue/TreasureManager.h"
#include "controller/StageGameManager.h"
#include "presentation/SceneStyle.h"
#include "presentation/UiTheme.h"

#include <algorithm>
#include <array>
#include <utility>

using engine::RectTransform;

namespace {

constexpr float kListHeight = 1240.0f;
constexpr float kTabsRoom = 130.0f;
constexpr engine::Vec2 kTabSize{226.0f, 100.0f};
constexpr float kTabGap = 14.0f;

// Sets the order of the tabs, their captions and the indices of Tabs->Btns. Tabs->Events is
// written out by hand in the same order, so both have to change together.
constexpr std::array<Intro_Inven_Kind, 4> kKinds = {Intro_Inven_Kind::Common, Intro_Inven_Kind::Adventurer,
                                                    Intro_Inven_Kind::Priest, Intro_Inven_Kind::Magician};

// Common has no job and falls into the default, so callers rule it out before asking.
Job JobOf(Intro_Inven_Kind kind) {
    switch (kind) {
        case Intro_Inven_Kind::Priest:
            return Job::Priest;
        case Intro_Inven_Kind::Magician:
            return Job::Magician;
        default:
            return Job::Adventurer;
    }
}

// Falls back to the enum's name when the job has no data or a blank name, so a caption is not left
// empty.
std::string JobName(Job job) {
    const auto& jobs = StageGameManager::JobDatas();
    const auto found = jobs.find(job);
    return found != jobs.end() && !found->second.Name.empty() ? found->second.Name
                                                              : std::string(EnumName(job));
}

std::string TabCaption(Intro_Inven_Kind kind) {
    return kind == Intro_Inven_Kind::Common ? "공용" : JobName(JobOf(kind));
}

// Common entries by rarity; a job's by the level that unlocks them, the unlimited ones first.
// Stable, so entries with the same key keep the catalogue's order from one opening to the next.
template <typename Record>
void SortKind(Intro_Inven_Kind kind, std::vector<const Record*>& records) {
    if (kind == Intro_Inven_Kind::Common) {
        std::stable_sort(records.begin(), records.end(),
                         [](const Record* a, const Record* b) { return a->Rare < b->Rare; });
    } else {
        // Pairs compare the flag first, then the level. Build puts unlimited records under Common,
        // so in a job's list the flags tie and level 3 comes before level 10.
        const auto key = [](const Record* r) { return std::pair(r->JobLimitFlag, r->JobLimit.Level); };
        std::stable_sort(records.begin(), records.end(),
                         [&](const Record* a, const Record* b) { return key(a) < key(b); });
    }
}

}  // namespace

// ---- Intro_InvenBox ----

Intro_InvenBox::Intro_InvenBox(const PlayerData& profile, std::string name)
    : InvenCell(std::move(name)), profile_(profile) {
    // Called in this body because the virtual Clear behind it reaches this class's override only
    // once the base part is built.
    SettingNull();
}

bool Intro_InvenBox::IsLocked(bool jobLimitFlag, const JobLimit& limit, const PlayerData& profile) {
    // Reaching the level is enough: with a limit of 5, level 4 is locked and level 5 is open.
    return jobLimitFlag && profile.GetLevel(limit.job) < limit.Level;
}

InfoSubject Intro_InvenBox::Shown() const {
    // A locked cell still holds its record pointer, so the lock has to be tested before the
    // pointers.
    if (locked_) return InfoSubject{};
    if (ItemData) return InfoSubject::Of(ItemData->Item);
    if (TreasureData) return InfoSubject::Of(TreasureData->treasure);
    return InfoSubject{};
}

// Also reached through the title and empty settings, so a cell reused for either drops its record
// and its lock.
void Intro_InvenBox::Clear() {
    ItemData = nullptr;
    TreasureData = nullptr;
    locked_ = false;
    InvenCell::Clear();
}

void Intro_InvenBox::Show(const ImageRef& picture, ItemRare rare, const std::string& name, bool jobLimitFlag,
                          const JobLimit& limit) {
    // The lock is worked out when the cell is filled; a level gained later shows only after the
    // next filling.
    locked_ = IsLocked(jobLimitFlag, limit, profile_);
    if (locked_) {
        // The "?" appears only for a record without a picture, where the tile would otherwise
        // spell out the name. A limit of 7 gives the label "Lv.7".
        ShowRecord(picture, rare, engine::Color::Black(), "?", "Lv." + std::to_string(limit.Level));
    } else {
        ShowRecord(picture, rare, engine::Color::White(), name, name);
    }
}

// Clear comes first so that a treasure held before does not stay beside the item, and the pointer
// is set last because Clear nulls it. The record is not owned and must outlive its use here.
void Intro_InvenBox::Setting(const ::ItemData& _data) {
    Clear();
    Show(_data.Image, _data.Rare, _data.Name, _data.JobLimitFlag, _data.JobLimit);
    ItemData = &_data;
}

void Intro_InvenBox::Setting(const ::TreasureData& _data) {
    Clear();
    Show(_data.Image, _data.Rare, _data.Name, _data.JobLimitFlag, _data.JobLimit);
    TreasureData = &_data;
}

// ---- Intro_InvenPopup ----

Intro_InvenPopup::Intro_InvenPopup(const PlayerData& profile, std::string name)
    : InvenGridPopup(
          std::move(name), "도감", kListHeight,
          [&profile](engine::GridLayout& grid) -> InvenCell& {
              // Uses the constructor's parameter because profile_ is not yet initialised while the
              // base is being constructed. The profile must outlive the popup and its cells.
              return grid.AddChild<Intro_InvenBox>(profile);
          },
          kTabsRoom),
      profile_(profile) {
    Tabs = &Panel().AddChild<OnOffManager>("Tabs");
    Tabs->SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0, -kTitleRoom - 10},
                                        {kKinds.size() * (kTabSize.x + kTabGap), kTabSize.y}));
    Tabs->Rect().pivot = {0.5f, 1.0f};
    // Centres the row on the middle: four tabs at a step of 226 + 14 = 240 start at -1.5 * 240 =
    // -360, then follow at -120, 120 and 360.
    const float firstX = -(float(kKinds.size()) - 1.0f) * 0.5f * (kTabSize.x + kTabGap);
    for (size_t i = 0; i < kKinds.size(); ++i) {
        OnOffBtn& tab = Tabs->AddChild<OnOffBtn>(std::string(EnumName(kKinds[i])) + "Tab");
        tab.SetRect(
            RectTransform::Pinned({0.5f, 0.5f}, {firstX + float(i) * (kTabSize.x + kTabGap), 0}, kTabSize));
        tab.btn->SetRoundedFill(kTabSize.y * 0.5f);
        tab.btn->SetOutline(UiTheme::kPanelEdge, 4.0f);
        tab.OnTint = UiTheme::kPrimary;
        tab.OffTint = UiTheme::kSecondary;
        // Created blank; Open looks this label up in the tab's tree and writes the caption.
        engine::Label& caption =
            UiTheme::AddText(*tab.btn, RectTransform::Stretched(8, 0, 8, 4), "", 40.0f, UiTheme::kText, true);
        caption.Style().wrap = false;
        Tabs->Btns.push_back(&tab);
    }
    Tabs->Events = {[this] { CommonBtn(); }, [this] { AdventurerBtn(); }, [this] { PreistBtn(); },
                    [this] { MagicianBtn(); }};
    Tabs->Initial();

    HintText = &UiTheme::AddText(Panel(), RectTransform::Pinned({0.5f, 0.0f}, {0, 60}, {900, 100}), "",
                                 UiTheme::kSmallSize, UiTheme::kSubtleText, false);
}

Intro_Inven_Kind Intro_InvenPopup::KindOf(bool jobLimitFlag, const JobLimit& limit) {
    if (!jobLimitFlag) return Intro_Inven_Kind::Common;
    switch (limit.job) {
        case Job::Adventurer:
            return Intro_Inven_Kind::Adventurer;
        case Job::Priest:
            return Intro_Inven_Kind::Priest;
        case Job::Magician:
            return Intro_Inven_Kind::Magician;
    }
    // A job value outside the three cases still lands in a list instead of being dropped.
    return Intro_Inven_Kind::Common;
}

bool Intro_InvenPopup::Skipped(Item item) {
    switch (item) {
        case Item::Alligator:
        case Item::Lower_Angel:
        case Item::SpinItem:
        case Item::RemoveItem:
        case Item::SpaceItem:
            return true;
        default:
            return false;
    }
}

void Intro_InvenPopup::Build() {
    ItemDatas.clear();
    TreasureDatas.clear();
    // Gives each kind an entry, so a job without records has an empty list rather than a missing
    // key.
    for (Intro_Inven_Kind kind : kKinds) {
        ItemDatas[kind];
        TreasureDatas[kind];
    }
    for (const auto& [item, record] : ItemManager::Instance().ItemDatas) {
        if (Skipped(item)) continue;
        // Keeps the address of the catalogue's own record, not a copy, so the catalogue must leave
        // its records in place while the lists are in use.
        ItemDatas[KindOf(record.JobLimitFlag, record.JobLimit)].push_back(&record);
    }
    for (const auto& [treasure, record] : TreasureManager::Instance().TreasureDatas)
        TreasureDatas[KindOf(record.JobLimitFlag, record.JobLimit)].push_back(&record);
    Initial = true;
}

void Intro_InvenPopup::Sort() {
    for (auto& [kind, records] : ItemDatas) SortKind(kind, records);
    for (auto& [kind, records] : TreasureDatas) SortKind(kind, records);
}

void Intro_InvenPopup::Open() {
    // The lists must be built and sorted before the popup shows, because showing the tabs already
    // fills the grid from them.
    if (!Initial) Build();
    Sort();
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (engine::Label* caption = Tabs->Btns[i]->FindInTree<engine::Label>())
            caption->SetText(TabCaption(kKinds[i]));
    // Showing the tabs chooses the first one, which fills the grid with the common records. A
    // popup opened again while it still fades out was never hidden, so it is chosen here.
    const bool shown = IsActive();
    // The active state has to be read before this call; afterwards a fresh opening and a reopening
    // look alike.
    PopupBase::Open();
    if (shown) Tabs->Choose(0);
}

void Intro_InvenPopup::OpenInvenKind(Intro_Inven_Kind kind) {
    shown_ = kind;
    const std::vector<const ::ItemData*>& items = ItemDatas[kind];
    const std::vector<const ::TreasureData*>& treasures = TreasureDatas[kind];
    BeginCells();
    // The cast is unchecked and relies on the constructor's factory, which makes only
    // Intro_InvenBox cells. The function refers to locals of this method, so it must not be kept
    // after the return.
    AddSection("아이템", int(items.size()),
               [&](InvenCell& box, int i) { static_cast<Intro_InvenBox&>(box).Setting(*items[size_t(i)]); });
    AddSection("유물", int(treasures.size()), [&](InvenCell& box, int i) {
        static_cast<Intro_InvenBox&>(box).Setting(*treasures[size_t(i)]);
    });
    EndCells();

    if (kind == Intro_Inven_Kind::Common) {
        HintText->SetText("모든 직업이 함께 쓰는 아이템과 유물이에요");
    } else {
        const Job job = JobOf(kind);
        // Reads the level in the same pass that filled the cells, so the hint agrees with the
        // locks shown above it.
        HintText->SetText(JobName(job) + " Lv." + std::to_string(profile_.GetLevel(job)) +
                          " · 검은 칸은 그 레벨에 열려요");
    }
}
