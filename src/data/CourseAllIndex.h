#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

// The in-memory timetable: every lesson held three times, by lesson ID (descending, a new
// lesson after equal IDs), by class and by teacher (both ascending by ID, then slot code, then
// subject ID, a new lesson before the equal ones). A class's or a teacher's lessons thus form
// one run in slot order; lessons without a teacher form the first run of the teacher order.
namespace data {

using CourseByID = FieldOrder<&tagCOURSEALL::ID>;
using CourseByBanji = FieldOrder<&tagCOURSEALL::BanjiID, &tagCOURSEALL::Timeslice, &tagCOURSEALL::SubjectID>;
using CourseByTeacher = FieldOrder<&tagCOURSEALL::TeacherID, &tagCOURSEALL::Timeslice, &tagCOURSEALL::SubjectID>;

// A lesson held once in the index's pool; the three orders hold handles to it, so that opening
// a place in an order moves a pointer rather than a whole lesson.
struct CourseNode {
    tagCOURSEALL rec;
    std::uint32_t slot = 0;  // its place in the pool
};
struct CourseRef {
    const CourseNode* node = nullptr;
};
inline const tagCOURSEALL& RecordOf(const CourseRef& r) { return r.node->rec; }
template <>
struct IsRelocatable<CourseRef> : std::true_type {};

using CourseBlocks = BlockedStore<CourseRef>;

// One order of the lessons as a read-only sequence of lessons: an array of handles read from
// the front, or from the back for an order held reversed, or handles kept in blocks.
class CourseView {
public:
    using value_type = tagCOURSEALL;
    using size_type = std::size_t;
    using reference = const tagCOURSEALL&;
    using const_reference = const tagCOURSEALL&;
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = tagCOURSEALL;
        using difference_type = std::ptrdiff_t;
        using pointer = const tagCOURSEALL*;
        using reference = const tagCOURSEALL&;
        const_iterator() = default;
        // `origin` is the array's first handle, or its end when read from the back.
        const_iterator(const CourseRef* origin, difference_type at, bool fromBack)
            : m_origin(origin), m_at(at), m_fromBack(fromBack) {}
        const_iterator(const CourseBlocks* blocks, difference_type at) : m_blocks(blocks), m_at(at) {}
        reference operator*() const { return (*this)[0]; }
        pointer operator->() const { return &(*this)[0]; }
        reference operator[](difference_type n) const {
            const difference_type k = m_at + n;
            if (m_blocks)
                return fromBlocks(size_t(k));
            return (m_fromBack ? m_origin[-1 - k] : m_origin[k]).node->rec;
        }
        const_iterator& operator++() { ++m_at; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++m_at; return t; }
        const_iterator& operator--() { --m_at; return *this; }
        const_iterator operator--(int) { const_iterator t = *this; --m_at; return t; }
        const_iterator& operator+=(difference_type n) { m_at += n; return *this; }
        const_iterator& operator-=(difference_type n) { m_at -= n; return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) { return a.m_at - b.m_at; }
        friend bool operator==(const_iterator a, const_iterator b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.m_at <=> b.m_at; }

    private:
        // The block last read is kept, so that a walk looks each block up once.
        const tagCOURSEALL& fromBlocks(size_t k) const {
            if (k < m_blockStart || k >= m_blockEnd) {
                const size_t b = m_blocks->blockOf(k);
                m_blockStart = m_blocks->blockStart(b);
                m_blockEnd = m_blockStart + m_blocks->blockSize(b);
                m_block = m_blocks->blockItems(b);
            }
            return m_block[k - m_blockStart].node->rec;
        }

        const CourseRef* m_origin = nullptr;
        const CourseBlocks* m_blocks = nullptr;
        difference_type m_at = 0;
        bool m_fromBack = false;
        mutable const CourseRef* m_block = nullptr;
        mutable size_t m_blockStart = 0, m_blockEnd = 0;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    explicit CourseView(const std::vector<CourseRef>& refs, bool fromBack = false)
        : m_refs(&refs), m_fromBack(fromBack) {}
    explicit CourseView(const CourseBlocks& blocks) : m_blocks(&blocks) {}
    std::size_t size() const { return m_blocks ? m_blocks->size() : m_refs->size(); }
    bool empty() const { return size() == 0; }
    const tagCOURSEALL& operator[](std::size_t i) const {
        if (m_blocks)
            return m_blocks->item(i).node->rec;
        return begin()[std::ptrdiff_t(i)];
    }
    const tagCOURSEALL& front() const { return (*this)[0]; }
    const tagCOURSEALL& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return at(0); }
    const_iterator end() const { return at(std::ptrdiff_t(size())); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    std::vector<tagCOURSEALL> ToVector() const { return std::vector<tagCOURSEALL>(begin(), end()); }
    operator std::vector<tagCOURSEALL>() const { return ToVector(); }
    friend bool operator==(const CourseView& a, const CourseView& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    const_iterator at(std::ptrdiff_t i) const {
        if (m_blocks)
            return const_iterator(m_blocks, i);
        return const_iterator(m_fromBack ? m_refs->data() + m_refs->size() : m_refs->data(), i, m_fromBack);
    }

    const std::vector<CourseRef>* m_refs = nullptr;
    const CourseBlocks* m_blocks = nullptr;
    bool m_fromBack = false;
};

}  // namespace data

class CCourseAllIndex {
    // Probes compare a searched key with a lesson's key, negative when the key is smaller.
    using C = tagCOURSEALL;
    static auto idProbe(const QString& id) { return data::KeyProbe<&C::ID>(id); }
    static auto banjiProbe(const QString& banji) { return data::KeyProbe<&C::BanjiID>(banji); }
    static auto teacherProbe(const QString& teacher) { return data::KeyProbe<&C::TeacherID>(teacher); }
    static auto banjiSlotProbe(const QString& banji, const tagTIMESLICE& slice) {
        return data::KeyProbe<&C::BanjiID, &C::Timeslice>(banji, slice);
    }
    static auto teacherSlotProbe(const QString& teacher, const tagTIMESLICE& slice) {
        return data::KeyProbe<&C::TeacherID, &C::Timeslice>(teacher, slice);
    }

public:
    // The by-ID order is held back to front: ascending, a new lesson before equal IDs. A new
    // lesson takes the next ID above the greatest, so it lands at the array's end rather than
    // at its front, and taking it back again costs nothing either. Positions given out by the
    // index count from the back of this array.
    using IDArray = data::SortedArray<data::CourseRef, data::CourseByID, data::Direction::Ascending,
                                      data::Ties::BeforeEqual>;
    // The class and teacher orders take new lessons all over: they are kept in blocks, so that
    // a lesson placed or taken back moves a block's handles, not those of the whole timetable.
    using BanjiArray = data::SortedArray<data::CourseRef, data::CourseByBanji, data::Direction::Ascending,
                                         data::Ties::BeforeEqual, data::Layout::Blocked>;
    using TeacherArray = data::SortedArray<data::CourseRef, data::CourseByTeacher, data::Direction::Ascending,
                                           data::Ties::BeforeEqual, data::Layout::Blocked>;

    CCourseAllIndex() = default;
    CCourseAllIndex(const CCourseAllIndex& other) { *this = other; }
    CCourseAllIndex& operator=(const CCourseAllIndex& other);
    CCourseAllIndex(CCourseAllIndex&&) noexcept = default;
    CCourseAllIndex& operator=(CCourseAllIndex&&) noexcept = default;

    // Inserts the lesson into the three orders; returns the new count.
    int Insert(const tagCOURSEALL& lesson) {
        const data::CourseRef ref = store(lesson);
        byID.Insert(ref);
        byBanjiID.Insert(ref);
        byTeacherID.Insert(ref);
        return GetCount();
    }
    // Many lessons at once: the same arrays as inserting them one by one in this order.
    void Load(const std::vector<tagCOURSEALL>& lessons) {
        std::vector<data::CourseRef> refs;
        refs.reserve(lessons.size());
        for (const tagCOURSEALL& lesson : lessons)
            refs.push_back(store(lesson));
        loadRefs(std::move(refs));
    }
    // The same, taking the lessons over instead of copying them.
    void Load(std::vector<tagCOURSEALL>&& lessons) {
        std::vector<data::CourseRef> refs;
        refs.reserve(lessons.size());
        for (tagCOURSEALL& lesson : lessons)
            refs.push_back(store(std::move(lesson)));
        loadRefs(std::move(refs));
    }
    // Every row of CourseAll, as read.
    void Load(platform::db::Connection& connection);

    void RemoveAll() {
        byID.RemoveAll();
        byBanjiID.RemoveAll();
        byTeacherID.RemoveAll();
        m_pool.clear();
        m_free.clear();
    }

    int GetCount() const { return byID.GetSize(); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return byID.IsEmpty(); }

    // Removes the lesson that FindByID meets and its twins; lessons sharing its ID stay.
    bool RemoveByID(const QString& id);

    int FindByID(const QString& id) const { return byID.FindFromBack(idProbe(id)); }
    bool ContainsID(const QString& id) const { return byID.Contains(idProbe(id)); }

    tagCOURSEALL GetAt(int i) const { return copyAt(byID, byID.GetSize() - 1 - i); }
    tagCOURSEALL GetAtByBanjiID(int i) const { return copyAt(byBanjiID, i); }
    tagCOURSEALL GetAtByTeacherID(int i) const { return copyAt(byTeacherID, i); }

    int FindFirstByBanjiID(const QString& banji) const { return byBanjiID.FindFirst(banjiProbe(banji)); }
    int FindLastByBanjiID(const QString& banji) const { return byBanjiID.FindLast(banjiProbe(banji)); }
    int FindFirstByBanjiIDAndTimeslice(const QString& banji, const tagTIMESLICE& slice) const {
        return byBanjiID.FindFirst(banjiSlotProbe(banji, slice));
    }
    int FindLastByBanjiIDAndTimeslice(const QString& banji, const tagTIMESLICE& slice) const {
        return byBanjiID.FindLast(banjiSlotProbe(banji, slice));
    }
    // The lesson equal to the given one in class, slot, teacher, subject and ID.
    int FindRecordByBanjiID(const tagCOURSEALL& lesson) const {
        return byBanjiID.FindInRun(banjiSlotProbe(lesson.BanjiID, lesson.Timeslice),
                                   [&](const data::CourseRef& ref) {
                                       const tagCOURSEALL& r = ref.node->rec;
                                       return r.TeacherID == lesson.TeacherID && r.SubjectID == lesson.SubjectID &&
                                              r.ID == lesson.ID;
                                   });
    }

    int FindFirstByTeacherID(const QString& teacher) const {
        return byTeacherID.FindFirst(teacherProbe(teacher));
    }
    int FindLastByTeacherID(const QString& teacher) const { return byTeacherID.FindLast(teacherProbe(teacher)); }
    int FindFirstByTeacherIDAndTimeslice(const QString& teacher, const tagTIMESLICE& slice) const {
        return byTeacherID.FindFirst(teacherSlotProbe(teacher, slice));
    }
    int FindLastByTeacherIDAndTimeslice(const QString& teacher, const tagTIMESLICE& slice) const {
        return byTeacherID.FindLast(teacherSlotProbe(teacher, slice));
    }
    // The lesson equal to the given one in teacher, slot, class, subject and ID.
    int FindRecordByTeacherID(const tagCOURSEALL& lesson) const {
        return byTeacherID.FindInRun(teacherSlotProbe(lesson.TeacherID, lesson.Timeslice),
                                     [&](const data::CourseRef& ref) {
                                         const tagCOURSEALL& r = ref.node->rec;
                                         return r.BanjiID == lesson.BanjiID && r.SubjectID == lesson.SubjectID &&
                                                r.ID == lesson.ID;
                                     });
    }

    int CountByBanjiID(const QString& banji) const {
        const auto probe = banjiProbe(banji);
        return byBanjiID.UpperBound(probe) - byBanjiID.LowerBound(probe);
    }
    int CountByTeacherID(const QString& teacher) const {
        const auto probe = teacherProbe(teacher);
        return byTeacherID.UpperBound(probe) - byTeacherID.LowerBound(probe);
    }

    // The clash tests: one halving search each, no copy, no allocation.
    bool HasBanjiLessonAt(const QString& banji, const tagTIMESLICE& slice) const {
        return byBanjiID.Contains(banjiSlotProbe(banji, slice));
    }
    bool HasBanjiSubjectAt(const QString& banji, const QString& subject, const tagTIMESLICE& slice) const {
        return byBanjiID.Contains(data::KeyProbe<&C::BanjiID, &C::Timeslice, &C::SubjectID>(banji, slice, subject));
    }
    bool HasTeacherLessonAt(const QString& teacher, const tagTIMESLICE& slice) const {
        return byTeacherID.Contains(teacherSlotProbe(teacher, slice));
    }

    // The three orders, for walks and checks.
    data::CourseView ByID() const { return data::CourseView(byID.Items(), true); }
    data::CourseView ByBanjiID() const { return data::CourseView(byBanjiID.Records()); }
    data::CourseView ByTeacherID() const { return data::CourseView(byTeacherID.Records()); }

private:
    // A place in the pool for the lesson: a freed one, or a new one at the end. The pool is a
    // deque, so a lesson never moves while the orders point at it.
    template <class Lesson>
    data::CourseRef store(Lesson&& lesson) {
        if (!m_free.empty()) {
            data::CourseNode& node = m_pool[m_free.back()];
            m_free.pop_back();
            node.rec = std::forward<Lesson>(lesson);
            return data::CourseRef{&node};
        }
        m_pool.push_back(data::CourseNode{std::forward<Lesson>(lesson), std::uint32_t(m_pool.size())});
        return data::CourseRef{&m_pool.back()};
    }
    void loadRefs(std::vector<data::CourseRef> refs) {
        byID.Load(refs);
        byBanjiID.Load(refs);
        byTeacherID.Load(std::move(refs));
    }
    void release(data::CourseRef ref) {
        data::CourseNode& node = m_pool[ref.node->slot];
        node.rec = tagCOURSEALL{};
        m_free.push_back(node.slot);
    }
    template <class Array>
    static tagCOURSEALL copyAt(const Array& array, int i) {
        if (i < 0 || i >= array.GetSize())
            return tagCOURSEALL{};
        return array[i].node->rec;
    }

    std::deque<data::CourseNode> m_pool;
    std::vector<std::uint32_t> m_free;
    IDArray byID;
    BanjiArray byBanjiID;
    TeacherArray byTeacherID;
};
