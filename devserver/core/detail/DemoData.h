#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <vector>

namespace devserver::detail {

// The people and places of the demo university, as the seed file describes them and the
// services change them. Plain values; the Directory indexes them.

// A unit nested under the university (a campus, a branch school); it holds no people.
struct SubUnit {
    quint32 id = 0;
    quint32 parent = 0; // the unit it is nested in
    QString code;
    QString name;
    QString shortName;
    quint32 type = 0;
    quint32 seq = 0;
};

struct Unit {
    quint32 id = 0;
    QString code; // the unit code appended to job numbers ("12345@<code>")
    QString name;
    QString shortName;
    quint32 type = 0;
    // Every sub-unit at any depth, each before the units nested under it.
    std::vector<SubUnit> subUnits;
};

struct Department {
    quint32 id = 0;
    QString name;
    QString shortName;
    quint32 parent = 0; // 0 for the top
    quint32 seq = 0;    // order among its siblings
    quint64 gid = 0;    // its department group, when it allows one
    bool allowGroup = false;
    bool allowBatch = false;
    quint64 manager = 0;
    // Deliberate oddities a client must survive, declared in the seed: a parent that does
    // not exist, and a sub-count of 0 in the older list while sub-departments are nested.
    bool orphan = false;
    bool zeroSubcount = false;
};

struct SchoolClass {
    quint32 id = 0;
    QString name;
    QString shortName;
    int grade = 0; // the entry year, which is also the grade's id
    quint32 department = 0;
    quint64 gid = 0; // the class group
};

// A course a staff member teaches in a class.
struct Course {
    quint32 id = 0;
    QString name;
    quint32 classId = 0;
};

// Records the older class lists carry although they are broken, so that clients meet them.
struct SeedQuirks {
    bool classWithIdZero = false;  // "/unit/classes" ends with a class whose "classid" is 0
    quint32 mateWithUidZero = 0;   // that class's "/unit/classmembers" ends with a "uid" 0
};

// One identity of a person: a user id of the office platform with its kind and place.
struct Identity {
    enum Type { Staff = 1, Student = 2, Parent = 3 };

    quint64 uid = 0;
    int type = Staff;
    QString workId;    // staff: the job number
    QString studentId; // students: the student number, also their job number
    QString duty;
    QString joinDate;
    quint32 department = 0;
    QList<quint32> moreDepartments; // staff working in more than one department
    quint32 classId = 0;  // students
    QList<quint32> masterOf; // staff: the classes they lead
    QList<Course> courses;   // staff: what they teach
    QList<quint64> children; // parents
    bool guided = true;   // students: the first-run guide is done
    // Students: the ID-card number of the legal person, the home region (a six-digit
    // national code) and the high school (a code of our own, devserver/README.md).
    QString idCardNo;
    QString nativeCode;
    QString highSchoolCode;

    // The number a job-number login uses: the work id of staff, the student id of students.
    QString jobNumber() const { return type == Student ? studentId : workId; }
};

// One person: the profile every identity shares, the password and the pass account.
struct Person {
    QString name;
    QString spell1;
    QString spell2;
    QString nickname;
    QString signature;
    QString birthday;
    QString mobile;
    QString email;
    QString province;
    QString city;
    int gender = 0;
    quint32 sysAvatar = 0; // 0: an uploaded avatar, served by /face
    qint64 avatarTime = 0; // last avatar change, seconds since 1970
    qint64 showTime = 0;   // last show-picture change; 0: no show picture
    qint64 updateTime = 0; // last profile change
    // Profile fields that only the profile change writes (site, description, fax, ...).
    QJsonObject moreProfile;

    QString password;
    QString passAccount; // empty: no pass account
    quint64 wemUid = 0;
    // Whether the pass account is bound to the person's student identity; a pass account of
    // its own (a spare one) is not.
    bool identityBound = true;
    // The pictures the person uploaded (face and photo-wall uploads); empty: drawn ones.
    QByteArray uploadedAvatar;
    QByteArray uploadedShow;
    bool boundMobile = false;
    bool locked = false;

    std::vector<Identity> identities;
};

// A group or, with category 3842, a discussion.
struct Group {
    static constexpr int kDiscussionCategory = 3842;
    static constexpr int kUnitCategory = 3840; // the unit-wide group of every identity
    // A square community's chat group: IM type 0 like a personal group, but neither listed
    // nor counted among anyone's personal groups; joined through the community alone.
    static constexpr int kCommunityCategory = 9;

    quint64 id = 0;
    QString name;
    QString spell1; // the name's full pinyin and its initials, as the platform keeps them
    QString spell2;
    QString notice;
    QString introduction;
    int category = 0;
    quint32 joinPermission = 0;
    qint64 createTime = 0; // seconds since 1970
    qint64 updateTime = 0; // the record's last change; the creation time until one
    quint64 owner = 0;
    QList<quint64> managers; // members who manage the group beside its owner
    QList<quint64> members;
    quint32 viewPermission = 0;
    quint32 videoType = 0; // not 0: a video group, which group lists leave out
    bool club = false;
    quint32 department = 0; // a department group's department
    quint32 classId = 0;    // a class group's class

    bool isDiscussion() const { return category == kDiscussionCategory; }
};

struct DemoData {
    Unit unit;
    std::vector<Department> departments;
    std::vector<SchoolClass> classes;
    std::vector<Person> people;
    std::vector<Group> groups;
    SeedQuirks quirks;
};

} // namespace devserver::detail
