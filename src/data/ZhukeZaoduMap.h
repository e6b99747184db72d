#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

#include <vector>

namespace platform::db {
class Connection;
}

// The links between a main subject (正课) and its morning-reading subject (早读), answered in
// both directions: by main subject (array 0) and by morning-reading subject (array 1), both
// descending, a new link before equal keys. The map keeps whatever it is given; the link dialog
// keeps the links one-to-one.
class CZhukeZaoduMap {
    using L = typeZHUKE_ZAODU;
    static auto zhukeProbe(const QString& id) { return data::KeyProbe<&L::ZhukeID>(id); }
    static auto zaoduProbe(const QString& id) { return data::KeyProbe<&L::ZaoduID>(id); }

public:
    using ZhukeArray = data::SortedArray<L, data::FieldOrder<&L::ZhukeID>, data::Direction::Descending,
                                         data::Ties::BeforeEqual>;
    using ZaoduArray = data::SortedArray<L, data::FieldOrder<&L::ZaoduID>, data::Direction::Descending,
                                         data::Ties::BeforeEqual>;

    // Returns the link's position in the morning-reading order.
    int Insert(const L& link) {
        m_byZhukeID.Insert(link);
        return m_byZaoduID.Insert(link);
    }
    void Load(const std::vector<L>& links) {
        m_byZhukeID.Load(links);
        m_byZaoduID.Load(links);
    }
    // Every row of Zhuke_Zaodu, as read.
    void Load(platform::db::Connection& connection);

    int GetSize() const { return m_byZhukeID.GetSize(); }
    void RemoveAll() {
        m_byZhukeID.RemoveAll();
        m_byZaoduID.RemoveAll();
    }

    // Removes the stored link equal to the given pair from both arrays; nothing when the map
    // does not hold exactly this pair.
    void Remove(const L& link) {
        const int at = m_byZhukeID.FindTwin(zhukeProbe(link.ZhukeID), link);
        if (at < 0)
            return;
        m_byZaoduID.RemoveTwin(zaoduProbe(link.ZaoduID), link);
        m_byZhukeID.RemoveAt(at);
    }

    int FindByZhukeID(const QString& zhukeID) const { return m_byZhukeID.Find(zhukeProbe(zhukeID)); }
    int FindByZaoduID(const QString& zaoduID) const { return m_byZaoduID.Find(zaoduProbe(zaoduID)); }
    // The link of a morning-reading subject, so its main subject; two empty texts when none.
    L GetByZaoduID(const QString& zaoduID) const { return m_byZaoduID.GetAt(FindByZaoduID(zaoduID)); }
    L GetAt(int i) const { return m_byZhukeID.GetAt(i); }
    L GetAtByZaoduID(int i) const { return m_byZaoduID.GetAt(i); }
    // 1 when the map holds exactly this pair.
    int Contains(const L& link) const { return m_byZaoduID.FindTwin(zaoduProbe(link.ZaoduID), link) >= 0 ? 1 : 0; }

    const ZhukeArray& byZhukeID() const { return m_byZhukeID; }
    const ZaoduArray& byZaoduID() const { return m_byZaoduID; }

private:
    ZhukeArray m_byZhukeID;
    ZaoduArray m_byZaoduID;
};
