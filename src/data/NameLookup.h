#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// How an import finds a record by the name a sheet gives it, the one way every import does.
// Names are compared without their blanks (platform::IsBlank) on both sides: the imports read a
// sheet's names so, while a name typed in a dialog keeps the blanks inside it ("欧阳 修",
// "数学　组"), and a name copied from elsewhere may end in a tab or a line break; all are the
// same name to whoever typed them. A name that more than one record bears finds
// none of them: an import never guesses which record a row meant.
class NameLookup {
public:
    enum class Outcome { None, Unique, Shared };
    struct Match {
        Outcome outcome = Outcome::None;
        QString id;  // the record's ID when the name is Unique, else empty
    };

    NameLookup() = default;
    // The records of an entity table, by full name.
    template <class Index>
    explicit NameLookup(const Index& index) {
        m_entries.reserve(index.GetSize());
        for (const auto& rec : index.IDArray())
            Add(rec.Quancheng, rec.ID);
    }

    // One more record; a second record of the name makes the name shared.
    void Add(const QString& name, const QString& id);
    Match Find(const QString& name) const;

    // A name as the lookup compares it: without its blanks.
    static QString Key(const QString& name);

private:
    struct Entry {
        QString id;
        bool shared = false;
    };
    QHash<QString, Entry> m_entries;
};

// The rows an import left out for the names they gave (a name several records share, a name no
// record bears), and the names, each once in the order met, for the line of its summary that
// names them.
class NamedRows {
public:
    // One row left out for the names it gave (one or more).
    void Count(const QStringList& names);
    void Count(const QString& name) { Count(QStringList{name}); }
    int Rows() const { return m_rows; }
    // "马军、王芳"; past the first few names, "等" stands for the others.
    QString List() const;

private:
    int m_rows = 0;
    QStringList m_names;
    bool m_more = false;
};
