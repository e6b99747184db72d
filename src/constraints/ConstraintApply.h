#pragma once

// Filing one edited record into the four tables of its kind: the saved table decides whether
// the key is stored (a pending update) or new (a pending insertion); the working table always
// takes the latest values. A pending table never holds a key twice.
namespace constraints {

template <class Index, class Rec>
void ApplyRecord(const Index& saved, Index& work, Index& update, Index& insert, const Rec& rec) {
    if (saved.Contains(rec)) {
        if (!work.Update(rec))
            work.Insert(rec);
        if (!update.Update(rec))
            update.Insert(rec);
    } else if (insert.Contains(rec)) {
        if (!work.Update(rec))
            work.Insert(rec);
        insert.Update(rec);
    } else {
        if (!work.Update(rec))
            work.Insert(rec);
        insert.Insert(rec);
    }
}

}  // namespace constraints
