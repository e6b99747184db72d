#include "data/SortedArray.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

struct Row {
    QString Key;
    int N = 0;
    bool operator==(const Row&) const = default;
};

// Texts that stress the packed heads: prefixes, a zero unit, units of 255 and above, Chinese
// text, texts longer than eight units that differ only at the end.
QStringList awkwardTexts() {
    QStringList texts = {"",          "0",          "00",        "001",      "0010",     "00101",
                         "00102",     "0011",       "1",         "10",       "100",      "99",
                         "9999",      "10000",      "abcdefgh",  "abcdefghi", "abcdefghj", "abcdefg", "abcdefgZ", "abcdefgAA", "abcdef",
                         "语文",      "语文组",     "数学",      "a语",      "a\u00ff",  "a\u00fe",
                         "a\u0100",   "a\u00ffb",   "a\u00ffa",  "ÿÿ",       "z"};
    texts << QString(QChar(0)) << QString("a") + QChar(0) << QString("a") + QChar(0) + "b"
          << QString("a") + QChar(0) + QChar(0) << QString("abc") + QString(4, QChar(0)) + "x";
    return texts;
}

}  // namespace

TEST(SortedArray, TextHeadsNeverContradictTheOrdinalOrder) {
    const QStringList texts = awkwardTexts();
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const std::uint64_t ha = data::TextHead(a), hb = data::TextHead(b);
            if (ha == hb) {
                // Equal exact heads stand for equal texts.
                if (data::TextHeadIsExact(ha)) {
                    EXPECT_EQ(a, b);
                }
                continue;
            }
            EXPECT_EQ(ha < hb, data::CompareText(a, b) < 0) << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST(SortedArray, HeadedSearchesAgreeWithAPlainScan) {
    using Desc = data::SortedArray<Row, data::FieldOrder<&Row::Key, &Row::N>, data::Direction::Descending,
                                   data::Ties::BeforeEqual>;
    using Asc = data::SortedArray<Row, data::FieldOrder<&Row::Key, &Row::N>, data::Direction::Ascending,
                                  data::Ties::AfterEqual>;
    const QStringList texts = awkwardTexts();
    std::mt19937 random(11);
    Desc desc;
    Asc asc;
    std::vector<Row> rows;
    for (int i = 0; i < 400; ++i) {
        rows.push_back(Row{texts[int(random() % unsigned(texts.size()))], int(random() % 3u)});
        desc.Insert(rows.back());
        asc.Insert(rows.back());
    }
    for (const QString& key : texts) {
        int count = 0;
        for (const Row& r : rows)
            count += r.Key == key;
        const auto probe = data::KeyProbe<&Row::Key>(key);
        for (int pass = 0; pass < 2; ++pass) {
            const int first = pass ? asc.FindFirst(probe) : desc.FindFirst(probe);
            const int last = pass ? asc.FindLast(probe) : desc.FindLast(probe);
            const auto& items = pass ? asc.Items() : desc.Items();
            if (count == 0) {
                EXPECT_EQ(first, -1) << key.toStdString();
                EXPECT_EQ(last, -1) << key.toStdString();
                continue;
            }
            ASSERT_GE(first, 0) << key.toStdString();
            EXPECT_EQ(last - first + 1, count) << key.toStdString();
            for (int i = first; i <= last; ++i)
                EXPECT_EQ(items[size_t(i)].Key, key);
        }
    }
    // Probes of both key fields: the second heads decide only behind an exact first head.
    for (const QString& key : texts) {
        for (int n = 0; n < 3; ++n) {
            int count = 0;
            for (const Row& r : rows)
                count += r.Key == key && r.N == n;
            const auto probe = data::KeyProbe<&Row::Key, &Row::N>(key, n);
            const int first = desc.FindFirst(probe), last = desc.FindLast(probe);
            EXPECT_EQ(count ? last - first + 1 : first, count ? count : -1) << key.toStdString() << " " << n;
            EXPECT_EQ(asc.Contains(probe), count > 0) << key.toStdString() << " " << n;
        }
    }
    // The arrays are in order, element after element.
    using Order = data::FieldOrder<&Row::Key, &Row::N>;
    for (size_t i = 1; i < desc.Items().size(); ++i)
        EXPECT_GE(Order::Compare(desc.Items()[i - 1], desc.Items()[i]), 0);
    for (size_t i = 1; i < asc.Items().size(); ++i)
        EXPECT_LE(Order::Compare(asc.Items()[i - 1], asc.Items()[i]), 0);
}

namespace {

// A record whose keys tie often: a text, a number and a second text, and a tag that tells
// records with equal keys apart.
struct Lesson3 {
    QString A;
    int N = 0;
    QString B;
    int Tag = 0;
    bool operator==(const Lesson3&) const = default;
};
using Order3 = data::FieldOrder<&Lesson3::A, &Lesson3::N, &Lesson3::B>;
void PrintTo(const Lesson3& r, std::ostream* out) {
    *out << r.A.toStdString() << "/" << r.N << "/" << r.B.toStdString() << "#" << r.Tag;
}

// Bulk loading must give exactly the array of inserting the records one after another: the
// same order and, among equal keys, the same insertion rule, whatever order they come in.
template <data::Direction Dir, data::Ties Tie>
void expectLoadEqualsInserts(const std::vector<Lesson3>& rows, const char* what) {
    using Array = data::SortedArray<Lesson3, Order3, Dir, Tie>;
    const auto inserted = [](const std::vector<Lesson3>& some) {
        Array a;
        for (const Lesson3& r : some)
            a.Insert(r);
        return a.Items();
    };
    const auto loaded = [](const std::vector<Lesson3>& some) {
        Array a;
        a.Load(some);
        return a.Items();
    };
    const std::vector<Lesson3> expected = inserted(rows);
    EXPECT_EQ(loaded(rows), expected) << what;

    // Loaded on top of records already held: these count as inserted earlier.
    Array half;
    for (size_t i = 0; i < rows.size() / 2; ++i)
        half.Insert(rows[i]);
    half.Load(std::vector<Lesson3>(rows.begin() + std::ptrdiff_t(rows.size() / 2), rows.end()));
    EXPECT_EQ(half.Items(), expected) << what;

    // Records that come already in the array's order, or in the reverse of it.
    EXPECT_EQ(loaded(expected), inserted(expected)) << what;
    const std::vector<Lesson3> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(loaded(reversed), inserted(reversed)) << what;
}

}  // namespace

TEST(SortedArray, BulkLoadKeepsTheOrderAndTiesOfSuccessiveInserts) {
    const QStringList texts = awkwardTexts();
    std::mt19937 random(20261214);
    std::vector<Lesson3> many;
    for (int i = 0; i < 1500; ++i)
        many.push_back(Lesson3{texts[int(random() % unsigned(texts.size()))], int(random() % 3u) - 1,
                               texts[int(random() % 6u)], i});
    // Few distinct keys, all with exact heads: long runs of equal keys.
    std::vector<Lesson3> ties;
    for (int i = 0; i < 300; ++i)
        ties.push_back(Lesson3{QString::number(random() % 3u), int(random() % 2u), QString::number(random() % 2u), i});
    for (const auto* rows : {&many, &ties}) {
        const char* what = rows == &many ? "awkward texts" : "many ties";
        expectLoadEqualsInserts<data::Direction::Ascending, data::Ties::AfterEqual>(*rows, what);
        expectLoadEqualsInserts<data::Direction::Ascending, data::Ties::BeforeEqual>(*rows, what);
        expectLoadEqualsInserts<data::Direction::Descending, data::Ties::AfterEqual>(*rows, what);
        expectLoadEqualsInserts<data::Direction::Descending, data::Ties::BeforeEqual>(*rows, what);
    }
}

namespace {

// Every answer of a flat and a blocked array with the same order, compared position by position.
template <class Flat, class Blocked>
void expectSameAnswers(const Flat& flat, const Blocked& blocked, const QStringList& keys, const std::string& what) {
    ASSERT_EQ(blocked.GetSize(), flat.GetSize()) << what;
    ASSERT_EQ(blocked.Items(), flat.Items()) << what;
    for (int i = 0; i < flat.GetSize(); ++i)
        ASSERT_EQ(blocked[i], flat[i]) << what << " at " << i;
    for (const QString& key : keys) {
        const auto probe = data::KeyProbe<&Lesson3::A>(key);
        EXPECT_EQ(blocked.LowerBound(probe), flat.LowerBound(probe)) << what;
        EXPECT_EQ(blocked.UpperBound(probe), flat.UpperBound(probe)) << what;
        EXPECT_EQ(blocked.FindFirst(probe), flat.FindFirst(probe)) << what;
        EXPECT_EQ(blocked.FindLast(probe), flat.FindLast(probe)) << what;
        const auto odd = [](const Lesson3& r) { return r.Tag % 2 == 1; };
        EXPECT_EQ(blocked.FindInRun(probe, odd), flat.FindInRun(probe, odd)) << what;
        for (int n = -1; n <= 1; ++n) {
            const auto two = data::KeyProbe<&Lesson3::A, &Lesson3::N>(key, n);
            EXPECT_EQ(blocked.Contains(two), flat.Contains(two)) << what;
            EXPECT_EQ(blocked.FindFirst(two), flat.FindFirst(two)) << what;
            EXPECT_EQ(blocked.FindLast(two), flat.FindLast(two)) << what;
        }
    }
}

}  // namespace

TEST(SortedArray, BlockedArrayKeepsThePlainArraysOrderThroughInsertsAndRemovals) {
    // Few keys, so that long runs of equal keys span several blocks; the array grows past many
    // block splits, then shrinks until blocks join and vanish, then grows again.
    using Flat = data::SortedArray<Lesson3, Order3, data::Direction::Ascending, data::Ties::BeforeEqual>;
    using Blocked = data::SortedArray<Lesson3, Order3, data::Direction::Ascending, data::Ties::BeforeEqual,
                                      data::Layout::Blocked>;
    using FlatAfter = data::SortedArray<Lesson3, Order3, data::Direction::Descending, data::Ties::AfterEqual>;
    using BlockedAfter = data::SortedArray<Lesson3, Order3, data::Direction::Descending, data::Ties::AfterEqual,
                                           data::Layout::Blocked>;
    const QStringList keys = {"001", "002", "003", "abcdefghi", "abcdefghj", "语文", ""};
    std::mt19937 random(20261214);
    Flat flat;
    Blocked blocked;
    FlatAfter flatAfter;
    BlockedAfter blockedAfter;
    int tag = 0;
    const int phases[] = {3, 3, 1, 1, 3};  // in quarters: the share of steps that insert
    int step = 0;
    for (const int insertShare : phases) {
        for (int k = 0; k < 1500; ++k, ++step) {
            const bool insert = flat.IsEmpty() || int(random() % 4u) < insertShare;
            if (insert) {
                const Lesson3 r{keys[int(random() % unsigned(keys.size()))], int(random() % 3u) - 1,
                                QString::number(random() % 2u), tag++};
                ASSERT_EQ(blocked.Insert(r), flat.Insert(r)) << "step " << step;
                ASSERT_EQ(blockedAfter.Insert(r), flatAfter.Insert(r)) << "step " << step;
            } else {
                const int at = int(random() % unsigned(flat.GetSize()));
                const Lesson3 gone = flat[at];
                ASSERT_TRUE(blocked.RemoveAt(at));
                flat.RemoveAt(at);
                const auto probe = data::KeyProbe<&Lesson3::A, &Lesson3::N>(gone.A, gone.N);
                ASSERT_TRUE(blockedAfter.RemoveTwin(probe, gone)) << "step " << step;
                ASSERT_TRUE(flatAfter.RemoveTwin(probe, gone)) << "step " << step;
            }
            if (step % 97 == 0) {
                expectSameAnswers(flat, blocked, keys, "before-equal, step " + std::to_string(step));
                expectSameAnswers(flatAfter, blockedAfter, keys, "after-equal, step " + std::to_string(step));
            }
        }
        expectSameAnswers(flat, blocked, keys, "before-equal, step " + std::to_string(step));
        expectSameAnswers(flatAfter, blockedAfter, keys, "after-equal, step " + std::to_string(step));
    }

    // Loaded at once, and loaded on top of records held: the arrays of successive inserts.
    std::vector<Lesson3> rows = flat.Items();
    std::shuffle(rows.begin(), rows.end(), random);
    Flat flatLoaded;
    Blocked blockedLoaded;
    flatLoaded.Load(rows);
    blockedLoaded.Load(rows);
    expectSameAnswers(flatLoaded, blockedLoaded, keys, "loaded");
    blockedLoaded.Load(std::vector<Lesson3>(rows.begin(), rows.begin() + std::ptrdiff_t(rows.size() / 3)));
    flatLoaded.Load(std::vector<Lesson3>(rows.begin(), rows.begin() + std::ptrdiff_t(rows.size() / 3)));
    expectSameAnswers(flatLoaded, blockedLoaded, keys, "loaded on top");
}
