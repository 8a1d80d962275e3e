#include "shell/users/door_marks.h"

#include "records/users.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/warnings/standard_warning.h"

namespace sh::users {

namespace {

constexpr double kTransactionWait = 2;

bool holdsRight(short user, long long door) {
    const auto& A = rec::Access_();
    rt::FileCursor right(rt::fileOf(A));
    right.rec().set(A.USERNO, user);
    right.rec().set(A.DOORNO, door);
    return right.get(A.U_D_Key) == 0;
}

int markedAfter(int mark, MarkAction action) {
    switch (action) {
    case MarkAction::Mark: return 1;
    case MarkAction::Unmark: return 0;
    case MarkAction::Invert: return mark ? 0 : 1;
    }
    return mark;
}

// Writes the door in `door` when its mark changes (Invert always rewrites).
void applyMark(rt::FileCursor& door, MarkAction action) {
    const auto& D = rec::Door_();
    const int mark = door.rec().getLong(D.TAGGED) ? 1 : 0;
    const int after = markedAfter(mark, action);
    if (after == mark && action != MarkAction::Invert) return;
    door.rec().set(D.TAGGED, after);
    (void)door.put();  // unreported: a failed write leaves the mark as it was
}

}  // namespace

bool loadMarks(short user) {
    const auto& D = rec::Door_();
    rt::FileCursor door(rt::fileOf(D));
    door.setOrder();
    for (;;) {
        const int rc = door.next();
        if (rc == rt::RecordNotAvailable) return true;
        if (rc != 0) {
            STANDARDWARNING(35, "Door_");
            return false;
        }
        const int want = holdsRight(user, door.rec().getLong(D.NO)) ? 1 : 0;
        if ((door.rec().getLong(D.TAGGED) ? 1 : 0) == want) continue;
        door.rec().set(D.TAGGED, want);
        (void)door.put();  // unreported: a failed write leaves the mark as it was
    }
}

void rightsInLine(short user) {
    const auto& A = rec::Access_();
    const auto& D = rec::Door_();
    auto& access = rt::fileOf(A);
    rt::UnitOfWork unit(access.storage());
    if (unit.start(kTransactionWait, {&access}) != 0) return;
    rt::FileCursor door(rt::fileOf(D));
    door.setOrder();
    while (door.next() == 0) {
        const long long no = door.rec().getLong(D.NO);
        const bool marked = door.rec().getLong(D.TAGGED) != 0;
        rt::FileCursor right(access);
        right.rec().set(A.USERNO, user);
        right.rec().set(A.DOORNO, no);
        const bool held = right.get(A.U_D_Key) == 0;
        int rc = 0;
        if (held && !marked) {
            rc = right.erase();
        } else if (!held && marked) {
            right.rec().clear();
            right.rec().set(A.USERNO, user);
            right.rec().set(A.DOORNO, no);
            rc = right.add();
        }
        if (rc != 0) return;  // the rights change together or not at all
    }
    (void)unit.commit();  // a failed commit keeps the rights as they were, unreported like a failed write
}

void markDoor(const std::string& position, MarkAction action) {
    auto& door = rt::fileOf(rec::Door_());
    if (door.reget(position) != 0) return;
    applyMark(door, action);
}

void markAll(MarkAction action) {
    const auto& D = rec::Door_();
    rt::FileCursor door(rt::fileOf(D));
    door.set(D.NoKey);
    while (door.next() == 0) applyMark(door, action);
}

std::optional<std::string> nearestMark(const std::string& position, bool forward) {
    const auto& D = rec::Door_();
    rt::FileCursor door(rt::fileOf(D));
    if (door.reset(position) != 0) return std::nullopt;
    // The first read is the door at `position` itself.
    if ((forward ? door.next() : door.previous()) != 0) return std::nullopt;
    while ((forward ? door.next() : door.previous()) == 0)
        if (door.rec().getLong(D.TAGGED) != 0) return door.position();
    return std::nullopt;
}

void rereadDoor(const std::string& position) {
    (void)rt::fileOf(rec::Door_()).reget(position);  // gone meanwhile: the buffer keeps what it held
}

}  // namespace sh::users
