#pragma once
// The title's collection ("도감"): every item and treasure of the catalogue, by family — the
// common ones and each job's own — in the grid of the run's inventory list (a section "아이템"
// and a section "유물", each ending on a full ten). A tab per family; it opens on the common tab.
//
// A job's record is locked while the player's level in that job is below the record's level: its
// picture shows as a black silhouette, the label reads "Lv." and the level it takes, and a press
// opens nothing. Any other record shows its name, and a press opens its information panel.
//
// Left out: the two tokens and the empty slot (SpinItem, RemoveItem, SpaceItem), and Alligator
// and Lower_Angel.

#include "presentation/InvenGridPopup.h"
#include "presentation/OnOffManager.h"

#include "catalogue/ItemData.h"
#include "catalogue/TreasureData.h"
#include "engine/ui/Label.h"
#include "progression/PlayerData.h"
#include "rulecore/Enums.h"

#include <map>
#include <string>
#include <vector>

// One cell of the collection: a catalogue record, a section title or nothing.
class Intro_InvenBox : public InvenCell {
public:
    explicit Intro_InvenBox(const PlayerData& profile, std::string name = "Intro_InvenBox");

    const ::ItemData* ItemData = nullptr;  // at most one of the two is set
    const ::TreasureData* TreasureData = nullptr;

    void Setting(const ::ItemData& _data);
    void Setting(const ::TreasureData& _data);
    void SettingText(std::string _str) { SettingTitle(std::move(_str)); }
    void SettingNull() { SettingEmpty(); }

    // Whether the record shown is a job's the player has not unlocked yet.
    bool Locked() const { return locked_; }
    // Nothing while locked: the panel would tell what the silhouette hides.
    InfoSubject Shown() const override;

    // The lock of a record: limited to a job and above the player's level in that job.
    static bool IsLocked(bool jobLimitFlag, const JobLimit& limit, const PlayerData& profile);

protected:
    void Clear() override;

private:
    void Show(const ImageRef& picture, ItemRare rare, const std::string& name, bool jobLimitFlag,
              const JobLimit& limit);

    const PlayerData& profile_;
    bool locked_ = false;
};

class Intro_InvenPopup : public InvenGridPopup {
public:
    explicit Intro_InvenPopup(const PlayerData& profile, std::string name = "Intro_InvenPopup");

    bool Initial = false;  // the lists are built (once; the catalogue never changes)
    std::map<Intro_Inven_Kind, std::vector<const ::ItemData*>> ItemDatas;
    std::map<Intro_Inven_Kind, std::vector<const ::TreasureData*>> TreasureDatas;
    OnOffManager* Tabs = nullptr;       // one tab per kind, in the kinds' order
    engine::Label* HintText = nullptr;  // under the list: what the tab shows, the job's level

    // Builds the lists the first time, sorts them, opens on the common tab.
    void Open() override;
    void CommonBtn() { OpenInvenKind(Intro_Inven_Kind::Common); }
    void AdventurerBtn() { OpenInvenKind(Intro_Inven_Kind::Adventurer); }
    void PreistBtn() { OpenInvenKind(Intro_Inven_Kind::Priest); }
    void MagicianBtn() { OpenInvenKind(Intro_Inven_Kind::Magician); }
    // Fills the grid with one kind's items and treasures.
    void OpenInvenKind(Intro_Inven_Kind kind);

    Intro_Inven_Kind ShownKind() const { return shown_; }
    Intro_InvenBox& BoxAt(size_t i) { return static_cast<Intro_InvenBox&>(*Boxes[i]); }

    // Where a record belongs: its job's kind when it is limited to one, Common otherwise.
    static Intro_Inven_Kind KindOf(bool jobLimitFlag, const JobLimit& limit);
    // The items the collection leaves out.
    static bool Skipped(Item item);

private:
    void Build();
    void Sort();

    const PlayerData& profile_;
    Intro_Inven_Kind shown_ = Intro_Inven_Kind::Common;
};
