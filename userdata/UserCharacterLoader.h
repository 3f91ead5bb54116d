#pragma once

#include "character/UserCharacterState.h"
#include "engine/core/Math.h"
#include "engine/core/WriteResult.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct CustomItemData;
struct StoredReadReport;

// The player's saved dolls: an ordered list whose position is the doll's
// slot number, read from the player store on first use and written back
// whole after every change. Renumbering (at load and after a deletion) moves
// the studio's doll references in step, and both lists are written in one
// transaction so a crash can never leave them apart.
//
// The doll operations (wear, take off, dye) live on UserCharacterState: they
// change only the doll and never touch the stored list.
//
// Adding, renaming and deleting answer what became of the write. One that
// did not reach the disk is undone in memory (the new doll is not listed, the
// old name and the deleted doll come back), so the screen can tell the player
// and let them try again; while the whole run cannot write (read-only folder,
// paused saving) the change holds in memory instead.
class UserCharacterLoader {
public:
    static constexpr const char* USER_CHARACTER_STATE_IDX = "USER_CHARACTER_STATE_IDX";

    // The list, read from the store on first use (and again after a reset).
    static UserCharacterLoader& Instance();
    // Forgets the list, so the next use reads the store again.
    static void ResetStatics();

    std::vector<std::shared_ptr<UserCharacterState>>& GetUserCharacterStates() {
        return userCharacterStates;
    }
    UserCharacterState* GetUserCharacterState(int _idx) const;
    // The slot a new doll gets: the smallest number that no saved doll has
    // and no studio placement refers to. Placements of a doll that could
    // not be read keep their number, so a new doll never shows in them. With
    // a whole list and a clean composition it is the doll's position.
    int32_t NewDollSlot() const;
    // Appends the record itself (not a copy) when no doll has its slot
    // number, giving it NewDollSlot(); writes the list either way.
    engine::WriteResult AddUserCharState(std::shared_ptr<UserCharacterState> _targetCharState);
    // Appends new dolls (each given NewDollSlot()) in one write;
    // when it does not reach the disk none of them stays listed.
    engine::WriteResult AddUserCharStates(std::vector<std::shared_ptr<UserCharacterState>> _dolls);
    // Deletes the doll (the caller has already taken its studio objects out
    // with UserStudioLoader::RemoveChar) and renumbers the rest. When the
    // deletion cannot be written, the studio's records are read again as
    // stored (so the stage must be rebuilt from the loader's list).
    engine::WriteResult RemoveUserCharState(const UserCharacterState* _uCharState);
    engine::WriteResult ChangeName(UserCharacterState& _uCharState, std::string_view _name);
    void LoadCharState();
    // The stored dolls could not all be read at the last load (the text was
    // unreadable or dolls were left out): a doll missing now may come back,
    // so nothing that refers to it may be deleted.
    bool LoadFailed() const { return loadFailed; }
    engine::WriteResult SaveUserCharState();

    // The stored form, for tests and fuzzing.
    static std::vector<std::shared_ptr<UserCharacterState>>
    ParseCharStates(std::string_view text, StoredReadReport* report);
    static std::string
    WriteCharStates(const std::vector<std::shared_ptr<UserCharacterState>>& list);

private:
    UserCharacterLoader() = default;
    // The one loader, read or not.
    static UserCharacterLoader& Object();
    // Gives every doll the slot of its position; moves the studio's
    // references along and writes both lists together.
    void RenumberAndSave();
    // After a load that could not read every doll: the dolls read keep
    // their slots (the placements of the missing ones keep theirs too), so
    // nothing is renumbered until a load reads the list whole.
    void KeepSlotsAndSave();
    // The dolls' slots and every slot a studio placement refers to.
    std::set<int32_t> SlotsInUse() const;
    // Whether slots must not move: the list was not read whole, or a
    // placement refers to a slot that no saved doll has.
    bool KeepsSlots() const;
    std::vector<std::shared_ptr<UserCharacterState>> userCharacterStates;
    bool loadFailed = false;
    bool loaded = false;
};
