#include "data/Records.h"
#include "scheduling/engine/ExchangeOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

// The exchange procedure written out plainly: the order the drivers' timetables were made with.
std::vector<std::uint32_t> plainExchanges(std::vector<int> keys) {
    std::vector<std::uint32_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = std::uint32_t(i);
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i] < keys[j]) {
                std::swap(keys[i], keys[j]);
                std::swap(order[i], order[j]);
            }
    return order;
}

}  // namespace

TEST(ExchangeOrder, SmallCases) {
    struct Case {
        std::vector<int> keys;
        std::vector<std::uint32_t> order;
    };
    const Case cases[] = {
        {{}, {}},
        {{4}, {0}},
        {{1, 1, 2}, {2, 1, 0}},        // equal keys change places
        {{3, 0, 3, 5}, {3, 2, 0, 1}},
        {{2, 2, 2}, {0, 1, 2}},        // nothing larger: input order
        {{5, 4, 3}, {0, 1, 2}},
        {{INT32_MIN, INT32_MAX, INT32_MIN}, {1, 0, 2}},  // keys far apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExchangeSortOrder(c.keys), c.order) << c.keys.size() << " keys";
}

TEST(ExchangeOrder, EqualKeysEndWhereThePlainExchangesLeaveThem) {
    // Long runs of few distinct slacks, as a school's items have, all equal, all distinct, and
    // runs already in order or reversed; every element must end in the same place.
    std::mt19937 random(7);
    for (const int spread : {1, 2, 3, 9, 40, 100000}) {
        for (const int size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 31, 150, 333, 1200}) {
            for (int trial = 0; trial < (size < 40 ? 60 : 3); ++trial) {
                std::vector<int> keys;
                for (int i = 0; i < size; ++i)
                    keys.push_back(int(random() % unsigned(spread)) - spread / 4);
                if (trial == 1)
                    std::sort(keys.begin(), keys.end());
                if (trial == 2)
                    std::sort(keys.rbegin(), keys.rend());
                ASSERT_EQ(ExchangeSortOrder(keys), plainExchanges(keys)) << size << " keys over " << spread;
            }
        }
    }
}

TEST(ExchangeOrder, SortMovesItemsWhole) {
    std::vector<STR_LONG> items;
    std::vector<int> keys;
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        keys.push_back(int(random() % 7) - 2);
        items.push_back({QString::number(i), keys.back()});
    }
    ExchangeSort(items, [](const STR_LONG& item) { return item.num; });
    const std::vector<std::uint32_t> expected = plainExchanges(keys);
    for (size_t k = 0; k < items.size(); ++k)
        ASSERT_EQ(items[k], (STR_LONG{QString::number(expected[k]), keys[expected[k]]})) << k;
}

TEST(ExchangeOrder, ChangingSetReadFromItsEnd) {
    // Places come and go and change keys between batches, as a driver's items do; each reading
    // must give the plain order of the places in the set, backwards, however far it goes.
    std::mt19937 random(11);
    for (const int spread : {1, 3, 12, 60}) {
        const size_t places = 400;
        ExchangeOrderTail tail(places);
        std::vector<int> key(places, 0);
        std::vector<bool> in(places, false);
        for (size_t p = 0; p < places; ++p)
            if (random() % 3 != 0) {
                key[p] = int(random() % unsigned(spread));
                in[p] = true;
                tail.Set(p, key[p]);
            }
        for (int batch = 0; batch < 120; ++batch) {
            std::vector<int> keys;
            std::vector<std::uint32_t> placeOf;
            for (size_t p = 0; p < places; ++p)
                if (in[p]) {
                    keys.push_back(key[p]);
                    placeOf.push_back(std::uint32_t(p));
                }
            ASSERT_EQ(tail.Size(), keys.size());
            const std::vector<std::uint32_t> order = plainExchanges(keys);
            const size_t reach = batch % 4 == 0 ? order.size() : size_t(random() % 9);
            ExchangeOrderTail::Reading reading = tail.FromEnd();
            size_t place = 0;
            for (size_t k = 0; k < std::min(reach, order.size()); ++k) {
                ASSERT_TRUE(reading.Next(place));
                ASSERT_EQ(place, placeOf[order[order.size() - 1 - k]]) << "batch " << batch << " from the end " << k;
            }
            if (reach >= order.size()) {
                EXPECT_FALSE(reading.Next(place));
            }
            // The batch: a few places leave, a few change keys, a few come back.
            for (int change = 0; change < 12; ++change) {
                const size_t p = random() % places;
                if (in[p] && random() % 3 == 0) {
                    tail.Remove(p);
                    in[p] = false;
                } else {
                    key[p] = int(random() % unsigned(spread));
                    in[p] = true;
                    tail.Set(p, key[p]);
                }
            }
        }
    }
}
