/*
 * Keys names by their blank-stripped form and maps each to one record ID, flagging a name that two
 * different IDs bear so that Find reports it Shared instead of picking one. NamedRows counts
 * left-out rows and keeps at most kNamesListed distinct names, in the order first met, for a
 * summary line.
 */
#include "data/NameLookup.h"

#include "platform/variant/Blanks.h"

namespace {

// A summary names this many shared names at most; a sheet of many more says "等" after them.
constexpr qsizetype kNamesListed = 10;

}  // namespace

QString NameLookup::Key(const QString& name) { return platform::WithoutBlanks(name); }

void NameLookup::Add(const QString& name, const QString& id) {
    const QString key = Key(name);
    // The same name added again with the same ID changes nothing. Only a different ID marks it
    // shared, and from then on Find returns no ID for it.
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        m_entries.insert(key, Entry{id, false});
    else if (it->id != id)
        it->shared = true;
}

NameLookup::Match NameLookup::Find(const QString& name) const {
    const auto it = m_entries.constFind(Key(name));
    if (it == m_entries.cend())
        return {};
    if (it->shared)
        return {Outcome::Shared, {}};
    return {Outcome::Unique, it->id};
}

void NamedRows::Count(const QStringList& names) {
    ++m_rows;
    for (const QString& name : names) {
        // Names here are compared exactly, not by Key, so two names that differ only in blanks are
        // listed separately.
        if (m_names.contains(name))
            continue;
        // The eleventh new name sets m_more instead of being kept, so the list ends in 等.
        if (m_names.size() < kNamesListed)
            m_names << name;
        else
            m_more = true;
    }
}

QString NamedRows::List() const {
    QString list = m_names.join(u'、');
    if (m_more)
        list += u'等';
    return list;
}
