#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <utility>
#include <vector>

// Deleting a combined class or an odd/even-week pair: whole, with the lessons of every class in
// it, so that no lesson names a group that is gone. An empty ID deletes nothing (it would select
// every lesson outside a group or pair). Errors reach the caller, inside its transaction. Where
// the clerk deleted the group itself, its head row (the group's HebankeTS row, the pair's
// DanshuangkeB row) is Expect::StoredRecord: a group no longer stored raises instead of passing.
void DeleteCombinedClass(const QString& groupID, platform::db::Connection& connection,
                         platform::db::Expect head = platform::db::Expect::AnyRows);
void DeleteOddEvenPair(const QString& pairID, platform::db::Connection& connection,
                       platform::db::Expect head = platform::db::Expect::AnyRows);
// Deleting one main-subject link, named by both its subjects.
void DeleteMainSubjectLink(const QString& zhukeID, const QString& zaoduID, platform::db::Connection& connection);

// What deleting a teacher, subject or class used to leave behind: combined classes and pairs
// whose head, side or member names a teacher, subject or class that is gone, and main-subject
// links naming a subject that is gone. Such a course is refused when it opens; these are the
// only records the program offers to remove. A group or pair that is damaged besides (a head
// held twice, a pair without exactly one odd and one even side) is not among them: removing it
// would mend more than the clerk is told.
struct CourseLeftovers {
    struct Item {
        QString id;    // the group or pair
        QString text;  // its classes and subject(s) as a clerk knows them, and what is gone
    };
    std::vector<Item> groups;
    std::vector<Item> pairs;
    struct Link {
        QString zhukeID, zaoduID;
        QString text;
    };
    std::vector<Link> links;

    bool Empty() const { return groups.empty() && pairs.empty() && links.empty(); }
};

// Finds the leftovers of an open course; raises the database layer's error when the tables
// cannot be read so.
CourseLeftovers FindCourseLeftovers(platform::db::Connection& connection);
// Deletes them: groups and pairs whole with their lessons, and the links. Run inside the
// caller's transaction.
void RemoveCourseLeftovers(const CourseLeftovers& leftovers, platform::db::Connection& connection);
