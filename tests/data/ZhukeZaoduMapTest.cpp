/*
 * Exercises the link map, which keeps every ZhukeID–ZaoduID link in two arrays, one sorted by each
 * ID from highest to lowest, and must keep both holding the same links. Finds return indexes into
 * the matching array, misses return -1 or an empty link, and bulk loading, from rows or from the
 * course's table, must give the same arrays as inserting the links one by one.
 */
#include "data/ZhukeZaoduMap.h"

#include "support/CourseFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Lists an array's links as "ZhukeID,ZaoduID" in stored order, so every comparison checks order as
// well as content.
template <class Array>
QStringList links(const Array& array) {
    QStringList out;
    for (const auto& l : array.Items())
        out << l.ZhukeID + "," + l.ZaoduID;
    return out;
}

}  // namespace

TEST(ZhukeZaoduMap, OrdersInBothDirections) {
    // Both insertion orders must give the same arrays: byZhukeID puts 004 before 001 and byZaoduID
    // puts 009 before 007, so 001 is found at index 1 and 009 at index 0.
    for (bool reversed : {false, true}) {
        CZhukeZaoduMap map;
        if (reversed) {
            map.Insert({"004", "007"});
            map.Insert({"001", "009"});
        } else {
            map.Insert({"001", "009"});
            map.Insert({"004", "007"});
        }
        EXPECT_EQ(links(map.byZhukeID()), (QStringList{"004,007", "001,009"}));
        EXPECT_EQ(links(map.byZaoduID()), (QStringList{"001,009", "004,007"}));
        EXPECT_EQ(map.GetByZaoduID("007").ZhukeID, "004");
        EXPECT_EQ(map.FindByZhukeID("001"), 1);
        EXPECT_EQ(map.FindByZaoduID("009"), 0);
    }
}

TEST(ZhukeZaoduMap, MissesAndRemoval) {
    CZhukeZaoduMap map;
    EXPECT_EQ(map.FindByZhukeID("001"), -1);
    EXPECT_EQ(map.FindByZaoduID("001"), -1);
    EXPECT_EQ(map.GetAt(0), typeZHUKE_ZAODU{});
    EXPECT_EQ(map.GetAtByZaoduID(0), typeZHUKE_ZAODU{});

    map.Insert({"001", "009"});
    map.Insert({"004", "007"});
    EXPECT_EQ(map.GetByZaoduID("008"), typeZHUKE_ZAODU{});
    EXPECT_EQ(map.GetAt(2), typeZHUKE_ZAODU{});
    // Contains needs the whole link: 001 and 007 each have a link, but not to each other.
    EXPECT_EQ(map.Contains({"001", "007"}), 0) << "007 is linked to 004";
    EXPECT_EQ(map.Contains({"004", "007"}), 1);

    map.Remove({"002", "009"});
    EXPECT_EQ(map.GetSize(), 2);
    // A pair the map does not hold, though both of its subjects are linked elsewhere, removes
    // nothing: taking 001's link from one array and 007's from the other would split the twins.
    map.Remove({"001", "007"});
    EXPECT_EQ(links(map.byZhukeID()), (QStringList{"004,007", "001,009"}));
    EXPECT_EQ(links(map.byZaoduID()), (QStringList{"001,009", "004,007"}));

    map.Remove({"001", "009"});
    EXPECT_EQ(links(map.byZhukeID()), (QStringList{"004,007"}));
    EXPECT_EQ(links(map.byZaoduID()), (QStringList{"004,007"}));
}

TEST(ZhukeZaoduMap, RepeatedKeysAndBulkLoad) {
    const std::vector<typeZHUKE_ZAODU> rows = {{"001", "009"}, {"001", "008"}, {"002", "009"}, {"001", "009"}};
    CZhukeZaoduMap inserted, loaded;
    for (const auto& l : rows)
        inserted.Insert(l);
    loaded.Load(rows);
    // Duplicates are kept and equal keys stay in insertion order: the three links of 001 read 009,
    // 008, 009 in byZhukeID, and the three of 009 read 001, 002, 001 in byZaoduID.
    EXPECT_EQ(links(inserted.byZhukeID()), (QStringList{"002,009", "001,009", "001,008", "001,009"}));
    EXPECT_EQ(links(inserted.byZaoduID()), (QStringList{"001,009", "002,009", "001,009", "001,008"}));
    EXPECT_EQ(loaded.byZhukeID().Items(), inserted.byZhukeID().Items());
    EXPECT_EQ(loaded.byZaoduID().Items(), inserted.byZaoduID().Items());
}

TEST(ZhukeZaoduMap, LoadFromTheCourse) {
    test_support::CourseFixture course;
    course.ZhukeZaodu("001", "009").ZhukeZaodu("002", "010");
    CZhukeZaoduMap map;
    map.Load(course.Db());
    EXPECT_EQ(map.GetSize(), 2);
    EXPECT_EQ(map.GetByZaoduID("010").ZhukeID, "002");
    // Both rows come from the course's ZhukeZaodu table; 002 is the higher ZhukeID, so it sits at
    // index 0.
    EXPECT_EQ(map.GetAt(0), (typeZHUKE_ZAODU{"002", "010"}));
}
