#pragma once

// The bookkeeping every selection dialog shares: a stored row that is deleted becomes a pending
// deletion, added back it becomes a pending update; a row that was never stored is a pending
// insertion until deleted again, when it leaves no trace. No key is ever in two pending tables.
// Index is one of the sorted tables with Contains/Insert/Remove by the row's key.
namespace selection {

template <class Index, class Rec>
void QueueAddition(const Index& saved, Index& inserts, Index& updates, Index& deletes, const Rec& rec) {
    if (saved.Contains(rec)) {
        deletes.Remove(rec);
        if (!updates.Contains(rec))
            updates.Insert(rec);
    } else if (!inserts.Contains(rec)) {
        inserts.Insert(rec);
    }
}

template <class Index, class Rec>
void QueueDeletion(const Index& saved, Index& inserts, Index& updates, Index& deletes, const Rec& rec) {
    if (saved.Contains(rec)) {
        if (!deletes.Contains(rec))
            deletes.Insert(rec);
        updates.Remove(rec);
    } else {
        inserts.Remove(rec);
    }
}

}  // namespace selection
