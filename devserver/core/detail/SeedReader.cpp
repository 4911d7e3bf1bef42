#include "devserver/core/detail/SeedReader.h"

#include "devserver/core/detail/IdCardNumber.h"
#include "devserver/core/detail/JsonReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QSet>

namespace devserver::detail {

namespace {

platform::Error seedError(const QString& problem)
{
    return platform::Error::make(SeedReader::kErrorDomain, 1, problem);
}

// Checks the cross-references once every part has been read.
class SeedChecker {
public:
    explicit SeedChecker(const DemoData& data)
    {
        for (const auto& department : data.departments)
            m_departments.insert(department.id);
        for (const auto& schoolClass : data.classes) {
            m_classes.insert(schoolClass.id);
            m_grades.insert(schoolClass.grade);
        }
        for (const auto& person : data.people)
            for (const auto& identity : person.identities)
                m_uidIsStudent[identity.uid] = identity.type == Identity::Student;
    }

    QString check(const DemoData& data) const
    {
        if (const QString problem = checkDepartments(data); !problem.isEmpty())
            return problem;
        for (const auto& schoolClass : data.classes) {
            if (!m_departments.contains(schoolClass.department))
                return QStringLiteral("class %1: no department %2").arg(schoolClass.id).arg(schoolClass.department);
            // A grade and a class are both nodes of the class tree, named by their ids.
            if (m_grades.contains(static_cast<int>(schoolClass.id)))
                return QStringLiteral("class %1: the same id as a grade").arg(schoolClass.id);
        }
        if (data.quirks.mateWithUidZero != 0 && !m_classes.contains(data.quirks.mateWithUidZero))
            return QStringLiteral("quirks: no class %1").arg(data.quirks.mateWithUidZero);
        for (const auto& person : data.people) {
            for (const auto& identity : person.identities) {
                if (const QString problem = checkIdentity(identity); !problem.isEmpty())
                    return QStringLiteral("uid %1: ").arg(identity.uid) + problem;
            }
        }
        for (const auto& group : data.groups) {
            if (!m_uidIsStudent.contains(group.owner))
                return QStringLiteral("group %1: no owner %2").arg(group.id).arg(group.owner);
            for (quint64 member : group.members)
                if (!m_uidIsStudent.contains(member))
                    return QStringLiteral("group %1: no member %2").arg(group.id).arg(member);
            for (quint64 manager : group.managers)
                if (!group.members.contains(manager) || manager == group.owner)
                    return QStringLiteral("group %1: manager %2 is no member beside the owner").arg(group.id).arg(manager);
        }
        return {};
    }

private:
    // Every parent exists, except for a department declared an orphan, whose parent must not
    // (the oddities are accepted exactly where the seed says it means them).
    QString checkDepartments(const DemoData& data) const
    {
        QSet<quint32> parents;
        for (const auto& department : data.departments)
            parents.insert(department.parent);
        for (const auto& department : data.departments) {
            const bool parentExists = department.parent == 0 || m_departments.contains(department.parent);
            if (!department.orphan && !parentExists)
                return QStringLiteral("department %1: no parent department %2").arg(department.id).arg(department.parent);
            if (department.orphan && parentExists)
                return QStringLiteral("department %1: declared an orphan, but its parent exists").arg(department.id);
            if (department.zeroSubcount && !parents.contains(department.id))
                return QStringLiteral("department %1: declared with a sub-count of 0, but has no sub-departments").arg(department.id);
        }
        return {};
    }

    QString checkIdentity(const Identity& identity) const
    {
        if (identity.department != 0 && !m_departments.contains(identity.department))
            return QStringLiteral("no department %1").arg(identity.department);
        for (quint32 department : identity.moreDepartments)
            if (!m_departments.contains(department) || department == identity.department)
                return QStringLiteral("no second department %1").arg(department);
        if (identity.type == Identity::Student && !m_classes.contains(identity.classId))
            return QStringLiteral("no class %1").arg(identity.classId);
        for (quint32 led : identity.masterOf)
            if (!m_classes.contains(led))
                return QStringLiteral("no class %1 to lead").arg(led);
        for (const Course& course : identity.courses)
            if (!m_classes.contains(course.classId))
                return QStringLiteral("course %1: no class %2").arg(course.id).arg(course.classId);
        for (quint64 child : identity.children)
            if (!m_uidIsStudent.value(child))
                return QStringLiteral("child %1 is no student").arg(child);
        if (!identity.idCardNo.isEmpty() && !IdCardNumber::isValid(identity.idCardNo))
            return QStringLiteral("ID-card number %1 has a wrong check digit or shape").arg(identity.idCardNo);
        return {};
    }

    QSet<quint32> m_departments;
    QSet<quint32> m_classes;
    QSet<int> m_grades;
    QHash<quint64, bool> m_uidIsStudent; // every uid, and whether it is a student
};

class SeedParser {
public:
    QString parse(const QJsonObject& root, DemoData& data)
    {
        JsonReader reader(root, QStringLiteral("seed"));
        readUnit(reader.childObject(QStringLiteral("unit")), data.unit);
        for (const auto& value : reader.array(QStringLiteral("departments")))
            data.departments.push_back(readDepartment(value.toObject()));
        for (const auto& value : reader.array(QStringLiteral("classes")))
            data.classes.push_back(readClass(value.toObject()));
        const QJsonArray accounts = reader.array(QStringLiteral("accounts"));
        for (qsizetype i = 0; i < accounts.size() && m_problem.isEmpty(); ++i)
            data.people.push_back(readPerson(accounts.at(i).toObject(), i));
        for (const auto& value : reader.optionalArray(QStringLiteral("groups")))
            data.groups.push_back(readGroup(value.toObject()));
        if (reader.has(QStringLiteral("quirks")))
            readQuirks(reader.childObject(QStringLiteral("quirks")), data.quirks);
        if (!reader.ok())
            return reader.problem();
        return m_problem;
    }

private:
    void take(const JsonReader& reader)
    {
        if (m_problem.isEmpty() && !reader.ok())
            m_problem = reader.problem();
    }

    void unique(QSet<QString>& seen, const QString& key, const QString& what)
    {
        if (key.isEmpty())
            return;
        if (seen.contains(key) && m_problem.isEmpty())
            m_problem = QStringLiteral("%1 \"%2\" appears twice").arg(what, key);
        seen.insert(key);
    }

    void readUnit(const QJsonObject& object, Unit& unit)
    {
        JsonReader reader(object, QStringLiteral("unit"));
        unit.id = static_cast<quint32>(reader.unsignedNumber(QStringLiteral("id")));
        unit.code = reader.text(QStringLiteral("code"));
        unit.name = reader.text(QStringLiteral("name"));
        unit.shortName = reader.optionalText(QStringLiteral("shortName"), unit.name);
        unit.type = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("type")).value_or(0));
        if (unit.id == 0 || unit.code.contains(QLatin1Char('@')))
            reader.fail(QStringLiteral("needs an id above 0 and a code without \"@\""));
        unique(m_ids, QStringLiteral("n%1").arg(unit.id), QStringLiteral("unit id"));
        take(reader);
        readSubUnits(reader.optionalArray(QStringLiteral("subUnits")), unit.id, unit.subUnits);
    }

    void readSubUnits(const QJsonArray& list, quint32 parent, std::vector<SubUnit>& flat)
    {
        for (const auto& value : list) {
            JsonReader reader(value.toObject(), QStringLiteral("sub-unit"));
            SubUnit unit;
            unit.id = static_cast<quint32>(reader.unsignedNumber(QStringLiteral("id")));
            unit.parent = parent;
            unit.code = reader.text(QStringLiteral("code"));
            unit.name = reader.text(QStringLiteral("name"));
            unit.shortName = reader.optionalText(QStringLiteral("shortName"), unit.name);
            unit.type = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("type")).value_or(0));
            unit.seq = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("seq")).value_or(0));
            unique(m_ids, QStringLiteral("n%1").arg(unit.id), QStringLiteral("unit id"));
            take(reader);
            flat.push_back(unit);
            readSubUnits(reader.optionalArray(QStringLiteral("subUnits")), unit.id, flat);
        }
    }

    void readQuirks(const QJsonObject& object, SeedQuirks& quirks)
    {
        JsonReader reader(object, QStringLiteral("quirks"));
        quirks.classWithIdZero = reader.boolean(QStringLiteral("classWithIdZero"), false);
        quirks.mateWithUidZero = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("mateWithUidZero")).value_or(0));
        take(reader);
    }

    Department readDepartment(const QJsonObject& object)
    {
        JsonReader reader(object, QStringLiteral("department"));
        Department department;
        department.id = static_cast<quint32>(reader.unsignedNumber(QStringLiteral("id")));
        department.name = reader.text(QStringLiteral("name"));
        department.shortName = reader.optionalText(QStringLiteral("shortName"), department.name);
        department.parent = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("parent")).value_or(0));
        department.seq = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("seq")).value_or(0));
        department.gid = reader.optionalUnsigned(QStringLiteral("gid")).value_or(0);
        department.allowGroup = reader.boolean(QStringLiteral("allowGroup"), false);
        department.allowBatch = reader.boolean(QStringLiteral("allowBatch"), false);
        department.manager = reader.optionalUnsigned(QStringLiteral("manager")).value_or(0);
        department.orphan = reader.boolean(QStringLiteral("orphan"), false);
        department.zeroSubcount = reader.boolean(QStringLiteral("zeroSubcount"), false);
        if (department.id == 0 || department.parent == department.id)
            reader.fail(QStringLiteral("needs an id above 0 that is not its own parent"));
        unique(m_ids, QStringLiteral("d%1").arg(department.id), QStringLiteral("department id"));
        take(reader);
        return department;
    }

    SchoolClass readClass(const QJsonObject& object)
    {
        JsonReader reader(object, QStringLiteral("class"));
        SchoolClass schoolClass;
        schoolClass.id = static_cast<quint32>(reader.unsignedNumber(QStringLiteral("id")));
        schoolClass.name = reader.text(QStringLiteral("name"));
        schoolClass.shortName = reader.optionalText(QStringLiteral("shortName"), schoolClass.name);
        schoolClass.grade = static_cast<int>(reader.integer(QStringLiteral("grade")));
        schoolClass.department = static_cast<quint32>(reader.unsignedNumber(QStringLiteral("department")));
        schoolClass.gid = reader.optionalUnsigned(QStringLiteral("gid")).value_or(0);
        if (schoolClass.id == 0)
            reader.fail(QStringLiteral("needs an id above 0"));
        unique(m_ids, QStringLiteral("c%1").arg(schoolClass.id), QStringLiteral("class id"));
        take(reader);
        return schoolClass;
    }

    Person readPerson(const QJsonObject& object, qsizetype index)
    {
        JsonReader reader(object, QStringLiteral("account %1").arg(index));
        Person person;
        person.name = reader.text(QStringLiteral("name"));
        person.spell1 = reader.optionalText(QStringLiteral("spell1"));
        person.spell2 = reader.optionalText(QStringLiteral("spell2"));
        person.nickname = reader.optionalText(QStringLiteral("nickname"));
        person.signature = reader.optionalText(QStringLiteral("signature"));
        person.birthday = reader.optionalText(QStringLiteral("birthday"));
        person.mobile = reader.optionalText(QStringLiteral("mobile"));
        person.email = reader.optionalText(QStringLiteral("email"));
        person.province = reader.optionalText(QStringLiteral("province"));
        person.city = reader.optionalText(QStringLiteral("city"));
        person.gender = static_cast<int>(reader.optionalUnsigned(QStringLiteral("gender")).value_or(0));
        person.sysAvatar = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("sysAvatar")).value_or(0));
        person.avatarTime = static_cast<qint64>(reader.optionalUnsigned(QStringLiteral("avatarTime")).value_or(0));
        person.showTime = static_cast<qint64>(reader.optionalUnsigned(QStringLiteral("showTime")).value_or(0));
        person.updateTime = person.avatarTime;
        person.password = reader.text(QStringLiteral("password"));
        person.passAccount = reader.optionalText(QStringLiteral("passAccount"));
        person.wemUid = reader.optionalUnsigned(QStringLiteral("wemUid")).value_or(0);
        person.boundMobile = reader.boolean(QStringLiteral("boundMobile"), false);
        person.identityBound = reader.boolean(QStringLiteral("identityBound"), !person.passAccount.isEmpty());
        person.locked = reader.boolean(QStringLiteral("locked"), false);
        if (person.password.isEmpty())
            reader.fail(QStringLiteral("needs a password"));
        if (person.passAccount.isEmpty() != (person.wemUid == 0))
            reader.fail(QStringLiteral("a pass account and its wemUid come together"));
        unique(m_accounts, person.passAccount, QStringLiteral("pass account"));
        if (person.wemUid != 0)
            unique(m_ids, QStringLiteral("w%1").arg(person.wemUid), QStringLiteral("wemUid"));
        const QJsonArray identities = reader.array(QStringLiteral("identities"));
        if (identities.isEmpty())
            reader.fail(QStringLiteral("needs at least one identity"));
        for (const auto& value : identities)
            person.identities.push_back(readIdentity(value.toObject(), reader));
        take(reader);
        return person;
    }

    Identity readIdentity(const QJsonObject& object, JsonReader& owner)
    {
        JsonReader reader(object, QStringLiteral("identity"));
        Identity identity;
        identity.uid = reader.unsignedNumber(QStringLiteral("uid"));
        identity.type = static_cast<int>(reader.unsignedNumber(QStringLiteral("type")));
        identity.workId = reader.optionalText(QStringLiteral("workId"));
        identity.studentId = reader.optionalText(QStringLiteral("studentId"));
        identity.duty = reader.optionalText(QStringLiteral("duty"));
        identity.joinDate = reader.optionalText(QStringLiteral("joinDate"));
        identity.department = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("department")).value_or(0));
        identity.classId = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("class")).value_or(0));
        identity.masterOf = classList(object.value(QStringLiteral("masterOf")), reader);
        for (const auto& department : reader.optionalArray(QStringLiteral("moreDepartments")))
            identity.moreDepartments.append(static_cast<quint32>(JsonReader::toUnsigned(department).value_or(0)));
        for (const auto& value : reader.optionalArray(QStringLiteral("courses")))
            identity.courses.append(readCourse(value.toObject(), reader));
        identity.guided = reader.boolean(QStringLiteral("guided"), true);
        identity.idCardNo = reader.optionalText(QStringLiteral("idCardNo"));
        identity.nativeCode = reader.optionalText(QStringLiteral("nativeCode"));
        identity.highSchoolCode = reader.optionalText(QStringLiteral("highSchoolCode"));
        for (const auto& child : reader.optionalArray(QStringLiteral("children")))
            identity.children.append(JsonReader::toUnsigned(child).value_or(0));
        if (identity.uid == 0 || identity.type < Identity::Staff || identity.type > Identity::Parent)
            reader.fail(QStringLiteral("needs a uid above 0 and a type of 1, 2 or 3"));
        if (identity.type != Identity::Parent && identity.jobNumber().isEmpty())
            reader.fail(QStringLiteral("staff need a workId and students a studentId"));
        if (identity.jobNumber().contains(QLatin1Char('@')))
            reader.fail(QStringLiteral("a job number holds no \"@\""));
        unique(m_ids, QStringLiteral("u%1").arg(identity.uid), QStringLiteral("uid"));
        if (identity.type != Identity::Parent)
            unique(m_jobNumbers, identity.jobNumber(), QStringLiteral("job number"));
        if (!reader.ok())
            owner.fail(reader.problem());
        return identity;
    }

    // "masterOf": one class id, or a list of them.
    static QList<quint32> classList(const QJsonValue& value, JsonReader& owner)
    {
        QList<quint32> classes;
        if (value.isUndefined())
            return classes;
        const QJsonArray list = value.isArray() ? value.toArray() : QJsonArray{value};
        for (const auto& item : list) {
            const auto id = JsonReader::toUnsigned(item);
            if (!id || *id == 0 || *id > 0xFFFFFFFFu)
                owner.fail(QStringLiteral("member \"masterOf\" must be a class id or a list of them"));
            else
                classes.append(static_cast<quint32>(*id));
        }
        return classes;
    }

    Course readCourse(const QJsonObject& object, JsonReader& owner)
    {
        JsonReader reader(object, QStringLiteral("course"));
        Course course;
        course.id = static_cast<quint32>(reader.unsignedNumber(QStringLiteral("id")));
        course.name = reader.text(QStringLiteral("name"));
        course.classId = static_cast<quint32>(reader.unsignedNumber(QStringLiteral("class")));
        unique(m_ids, QStringLiteral("k%1").arg(course.id), QStringLiteral("course id"));
        if (!reader.ok())
            owner.fail(reader.problem());
        return course;
    }

    Group readGroup(const QJsonObject& object)
    {
        JsonReader reader(object, QStringLiteral("group"));
        Group group;
        group.id = reader.unsignedNumber(QStringLiteral("id"));
        group.name = reader.text(QStringLiteral("name"));
        group.spell1 = reader.optionalText(QStringLiteral("spell1"));
        group.spell2 = reader.optionalText(QStringLiteral("spell2"));
        group.notice = reader.optionalText(QStringLiteral("notice"));
        group.introduction = reader.optionalText(QStringLiteral("introduction"));
        group.category = static_cast<int>(reader.optionalUnsigned(QStringLiteral("category")).value_or(0));
        group.joinPermission = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("joinPermission")).value_or(0));
        group.createTime = static_cast<qint64>(reader.optionalUnsigned(QStringLiteral("createTime")).value_or(0));
        group.owner = reader.unsignedNumber(QStringLiteral("owner"));
        for (const auto& member : reader.array(QStringLiteral("members")))
            group.members.append(JsonReader::toUnsigned(member).value_or(0));
        for (const auto& manager : reader.optionalArray(QStringLiteral("managers")))
            group.managers.append(JsonReader::toUnsigned(manager).value_or(0));
        group.updateTime = group.createTime;
        group.viewPermission = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("viewPermission")).value_or(0));
        group.videoType = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("videoType")).value_or(0));
        group.club = reader.optionalUnsigned(QStringLiteral("club")).value_or(0) != 0;
        group.department = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("department")).value_or(0));
        group.classId = static_cast<quint32>(reader.optionalUnsigned(QStringLiteral("classId")).value_or(0));
        if (group.id > 0xFFFFFFFFu)
            reader.fail(QStringLiteral("group id %1 is above 32 bits").arg(group.id));
        unique(m_ids, QStringLiteral("g%1").arg(group.id), QStringLiteral("group id"));
        take(reader);
        return group;
    }

    QString m_problem;
    QSet<QString> m_ids; // ids of every kind, prefixed by their kind
    QSet<QString> m_accounts;
    QSet<QString> m_jobNumbers;
};

} // namespace

platform::Result<DemoData> SeedReader::read(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return seedError(QStringLiteral("the seed is not a JSON object (%1)").arg(parseError.errorString()));
    DemoData data;
    SeedParser parser;
    if (const QString problem = parser.parse(document.object(), data); !problem.isEmpty())
        return seedError(problem);
    if (const QString problem = SeedChecker(data).check(data); !problem.isEmpty())
        return seedError(problem);
    return data;
}

platform::Result<DemoData> SeedReader::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return seedError(QStringLiteral("cannot read the seed %1: %2").arg(path, file.errorString()));
    return read(file.readAll());
}

} // namespace devserver::detail
