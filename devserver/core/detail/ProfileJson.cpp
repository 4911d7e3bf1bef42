#include "devserver/core/detail/ProfileJson.h"

#include "devserver/core/detail/JsonReader.h"

#include <QDate>
#include <QJsonArray>
#include <QTimeZone>

namespace devserver::detail {

namespace {

QString textKey(const char* key)
{
    return QString::fromLatin1(key);
}

// Profile fields that only a change writes, kept in Person::moreProfile: texts, and numbers.
const QStringList& extraTextKeys()
{
    static const QStringList keys{QStringLiteral("site"), QStringLiteral("description"), QStringLiteral("fax"),
                                  QStringLiteral("addr"), QStringLiteral("postcode"), QStringLiteral("extra1"),
                                  QStringLiteral("extra2"), QStringLiteral("extra3")};
    return keys;
}

const QStringList& extraNumberKeys()
{
    static const QStringList keys{QStringLiteral("blood"), QStringLiteral("contact_open"),
                                  QStringLiteral("privacy_friend"), QStringLiteral("privacy_group")};
    return keys;
}

QString unitNameOf(const Directory& directory)
{
    return directory.unit().name;
}

} // namespace

QString ProfileJson::joinDateText(const Identity& identity)
{
    const QDate day = QDate::fromString(identity.joinDate, Qt::ISODate);
    if (!day.isValid())
        return {};
    return QString::number(day.startOfDay(QTimeZone(8 * 3600)).toSecsSinceEpoch());
}

QJsonObject ProfileJson::ids(const Directory& directory, const Identity& identity)
{
    return QJsonObject{{textKey("uid"), static_cast<qint64>(identity.uid)},
                       {textKey("unitid"), static_cast<qint64>(directory.unit().id)},
                       {textKey("type"), identity.type}};
}

QJsonObject ProfileJson::profile(const Directory& directory, const Person& person, const Identity& identity)
{
    QJsonObject profile = ids(directory, identity);
    profile.insert(textKey("username"), person.name);
    profile.insert(textKey("spell1"), person.spell1);
    profile.insert(textKey("spell2"), person.spell2);
    profile.insert(textKey("nickname"), person.nickname);
    profile.insert(textKey("signature"), person.signature);
    profile.insert(textKey("sysavatar"), static_cast<qint64>(person.sysAvatar));
    profile.insert(textKey("avatarchange"), person.avatarTime);
    profile.insert(textKey("gender"), person.gender);
    profile.insert(textKey("birthday"), person.birthday);
    profile.insert(textKey("updatetime"), person.updateTime);
    profile.insert(textKey("isactive"), !person.locked);
    profile.insert(textKey("status"), person.locked ? 0 : 1);
    profile.insert(textKey("workid"), identity.workId);
    profile.insert(textKey("studentid"), identity.studentId);
    if (person.wemUid != 0) {
        profile.insert(textKey("wem_uid"), static_cast<qint64>(person.wemUid));
        profile.insert(textKey("wem_account"), person.passAccount);
    }
    return profile;
}

QJsonObject ProfileJson::profileExtension(const Directory& directory, const Person& person, const Identity& identity)
{
    QJsonObject extension{{textKey("uid"), static_cast<qint64>(identity.uid)},
                          {textKey("mobilephone"), person.mobile},
                          {textKey("email"), person.email},
                          {textKey("duty"), identity.duty},
                          {textKey("unitname"), unitNameOf(directory)},
                          {textKey("unitshortname"), directory.unit().shortName},
                          {textKey("joindate"), ProfileJson::joinDateText(identity)},
                          {textKey("province"), person.province},
                          {textKey("city"), person.city}};
    for (const QString& key : extraTextKeys())
        extension.insert(key, person.moreProfile.value(key).toString());
    for (const QString& key : extraNumberKeys())
        extension.insert(key, person.moreProfile.value(key).toInteger());
    return extension;
}

QJsonObject ProfileJson::role(const Directory& directory, const Person& person, const Identity& identity)
{
    QJsonObject role = ids(directory, identity);
    role.insert(textKey("username"), person.name);
    role.insert(textKey("email"), person.email);
    role.insert(textKey("workid"), identity.workId);
    role.insert(textKey("studentid"), identity.studentId);
    role.insert(textKey("sysavatar"), static_cast<qint64>(person.sysAvatar));
    role.insert(textKey("duty"), identity.duty);
    role.insert(textKey("joindate"), ProfileJson::joinDateText(identity));
    role.insert(textKey("mobilephone"), person.mobile);
    role.insert(textKey("unitname"), unitNameOf(directory));
    role.insert(textKey("unittype"), static_cast<qint64>(directory.unit().type));
    role.insert(textKey("unitcode"), directory.unit().code);
    return role;
}

bool ProfileJson::isChangeable(const QString& key)
{
    static const QStringList personKeys{QStringLiteral("nickname"), QStringLiteral("email"), QStringLiteral("signature"),
                                        QStringLiteral("gender"), QStringLiteral("birthday"), QStringLiteral("sysavatar"),
                                        QStringLiteral("mobilephone"), QStringLiteral("province"), QStringLiteral("city")};
    return personKeys.contains(key) || extraTextKeys().contains(key) || extraNumberKeys().contains(key);
}

bool ProfileJson::change(Person& person, const QString& key, const QJsonValue& value)
{
    if (!isChangeable(key))
        return false;
    const bool numberKey = key == QLatin1String("gender") || key == QLatin1String("sysavatar") || extraNumberKeys().contains(key);
    const auto number = JsonReader::toUnsigned(value);
    if (numberKey ? !number : !value.isString())
        return false;
    const QString text = value.toString();
    if (key == QLatin1String("nickname"))
        person.nickname = text;
    else if (key == QLatin1String("email"))
        person.email = text;
    else if (key == QLatin1String("signature"))
        person.signature = text;
    else if (key == QLatin1String("birthday"))
        person.birthday = text;
    else if (key == QLatin1String("mobilephone"))
        person.mobile = text;
    else if (key == QLatin1String("province"))
        person.province = text;
    else if (key == QLatin1String("city"))
        person.city = text;
    else if (key == QLatin1String("gender"))
        person.gender = static_cast<int>(*number);
    else if (key == QLatin1String("sysavatar"))
        person.sysAvatar = static_cast<quint32>(*number);
    else if (numberKey)
        person.moreProfile.insert(key, static_cast<qint64>(*number));
    else
        person.moreProfile.insert(key, text);
    return true;
}

} // namespace devserver::detail
