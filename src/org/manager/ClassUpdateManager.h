#pragma once

#include "org/core/ClassInfo.h"
#include "org/store/Guardian.h"
#include "org/store/Master.h"
#include "org/store/OrgVersion.h"
#include "org/store/Student.h"

#include "user/core/DetailUserInfo.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// Brings the class tree of the user's unit (grades, classes, their students and managers) from
// the class service into the class store, reloading it whole from the skeleton whenever one of
// the service's three versions moved past the stored ones, and the students' profiles into the
// user directory. One manager serves one organisation update on one thread; it blocks that
// thread on every request and store call (a reload's tree rows are written from a second
// thread meanwhile, and waited for before anything else is stored).
class ClassUpdateManager {
public:
    static constexpr qsizetype kStudentChunk = 500;
    static constexpr qsizetype kIncrementPage = 100;

    // The whole synchronisation: true after a reload (whatever the reload answered), false when
    // nothing moved or the versions could not be had.
    bool updateClass();
    // Replaces the class tree by the skeleton; a missing skeleton fails without touching the
    // store, an empty one means no classes.
    bool fullUpdateClassSkeleton(const QVariant& skeleton);
    void decodeSkeleton(const QVariantList& nodes, QList<ClassInfoPtr>& classes, std::uint32_t parentId,
                        QList<StudentPtr>& students);
    bool batchGetClassInfo();
    bool batchGetStudentInfo();
    static DetailUserInfoPtr pickStudentInfoWithDictInfo(const QVariantMap& dict);
    static QList<MasterPtr> getMasterArrayWithClassInfo(const ClassInfo& info);
    void calcClassUserCount();

    // Bring one part of the tree forward from a stored version, 100 records a page; a page that
    // could not be had answers false, so that its version is not taken as reached.
    bool incrementUpdateClassSkeleton(std::uint64_t orgver);
    bool saveClassIncrement(const QVariantMap& change);
    bool incrementUpdateClassInfo(std::uint64_t classver);
    bool incrementUpdateStudentInfo(std::uint64_t userver);

    const QList<std::uint64_t>& useridArray() const { return m_useridArray; }
    const QList<std::uint32_t>& classidArray() const { return m_classidArray; }

private:
    // The class records asked for by the class ids, with their teachers.
    struct ClassRecords {
        QList<ClassInfoPtr> classes;
        QList<MasterPtr> masters;
    };
    // The halves of batchGetClassInfo and batchGetStudentInfo, so that a reload can store the
    // tree's rows while it asks: the requests (nothing when one failed) and the writes.
    std::optional<ClassRecords> fetchClassInfo();
    static bool storeClassInfo(const ClassRecords& records);
    std::optional<QList<DetailUserInfoPtr>> fetchStudentInfo();
    static void handOverStudents(QList<DetailUserInfoPtr> profiles);

    QList<std::uint64_t> m_useridArray;
    QList<std::uint32_t> m_classidArray;
};
