#include "user/db/detail/UserInfoColumns.h"

#include "user/core/detail/DetailUserInfoFields.h"

#include <QHash>

#include <vector>

namespace user_detail {

namespace {

using user_core_detail::DetailUserInfoField;

const std::vector<std::pair<QString, QString>>& columnFields()
{
    static const std::vector<std::pair<QString, QString>> columns = [] {
        const std::pair<const char16_t*, const char16_t*> table[] = {
            {u"uid", u"qwUid"},                 {u"wemuid", u"qwWemUid"},
            {u"username", u"strUserName"},      {u"nickname", u"strNickName"},
            {u"notename", u"strNoteName"},      {u"signature", u"strSignature"},
            {u"workid", u"strWorkId"},          {u"type", u"dwType"},
            {u"duty", u"strDuty"},              {u"unitid", u"dwUnitID"},
            {u"unitname", u"strUnitName"},      {u"avatarchange", u"dwAvatarChange"},
            {u"sex", u"dwSex"},                 {u"blood", u"dwBlood"},
            {u"birthday", u"strBirthDay"},      {u"mobilephone", u"strMobilePhone"},
            {u"telephone", u"strTelePhone"},    {u"site", u"strHomepage"},
            {u"description", u"strDescription"}, {u"email", u"strEmail"},
            {u"addr", u"strAddress"},           {u"fax", u"strFax"},
            {u"postcode", u"strPostCode"},      {u"spell1", u"strSpell1"},
            {u"spell2", u"strSpell2"},          {u"status", u"dwStatus"},
            {u"sysavatar", u"dwSysAvatar"},     {u"studentid", u"strStudentId"},
            {u"unitshortname", u"strUnitShortName"}, {u"avatarcheckcode", u"avatarcheckcode"},
            {u"updatetime", u"dwUpdateTime"},   {u"joindate", u"strJoinDate"},
            {u"political", u"strPolitical"},    {u"isactive", u"isActive"},
            {u"contact_open", u"contactOpenFlag"}, {u"extra1", u"strExtra1"},
            {u"extra2", u"strExtra2"},          {u"extra3", u"strExtra3"},
            {u"province", u"strProvince"},      {u"city", u"strCity"},
        };
        std::vector<std::pair<QString, QString>> list;
        for (const auto& [column, field] : table)
            list.emplace_back(QString::fromUtf16(column), QString::fromUtf16(field));
        return list;
    }();
    return columns;
}

const DetailUserInfoField& fieldOfColumn(const QString& column)
{
    static const QHash<QString, const DetailUserInfoField*> byColumn = [] {
        QHash<QString, const DetailUserInfoField*> index;
        for (const auto& [name, field] : columnFields())
            index.insert(name, user_core_detail::detailUserInfoField(field));
        return index;
    }();
    return *byColumn.value(column);
}

QStringList split(const char* columns)
{
    QStringList list;
    for (const QString& column : QString::fromLatin1(columns).split(QLatin1Char(',')))
        list.append(column.trimmed());
    return list;
}

ColumnMembers membersOf(const QStringList& columns)
{
    ColumnMembers members;
    members.reserve(static_cast<std::size_t>(columns.size()));
    for (const QString& column : columns)
        members.push_back(fieldOfColumn(column).member);
    return members;
}

BatchColumns batch(const char* update, const char* insert)
{
    BatchColumns columns{split(update), split(insert), {}, {}};
    columns.updateMembers = membersOf(columns.update);
    columns.insertMembers = membersOf(columns.insert);
    return columns;
}

struct ColumnValue {
    const DetailUserInfo& info;

    QVariant operator()(std::uint64_t DetailUserInfo::*m) const { return QVariant::fromValue<quint64>(info.*m); }
    QVariant operator()(std::uint32_t DetailUserInfo::*m) const { return QVariant::fromValue<quint32>(info.*m); }
    QVariant operator()(std::int64_t DetailUserInfo::*m) const { return QVariant::fromValue<qint64>(info.*m); }
    QVariant operator()(bool DetailUserInfo::*m) const { return info.*m; }
    QVariant operator()(QString DetailUserInfo::*m) const { return textValue(info.*m); }
    QVariant operator()(std::optional<QVariantList> DetailUserInfo::*) const { return {}; }
};

struct ReadColumn {
    DetailUserInfo& info;
    const DbResultSet& row;
    int column;

    void operator()(std::uint64_t DetailUserInfo::*m) const { info.*m = static_cast<std::uint64_t>(row.int64(column)); }
    void operator()(std::uint32_t DetailUserInfo::*m) const { info.*m = static_cast<std::uint32_t>(row.int64(column)); }
    void operator()(std::int64_t DetailUserInfo::*m) const { info.*m = static_cast<std::int32_t>(row.int64(column)); }
    void operator()(bool DetailUserInfo::*m) const { info.*m = row.int64(column) != 0; }
    void operator()(QString DetailUserInfo::*m) const { info.*m = row.isNull(column) ? QString() : row.text(column); }
    void operator()(std::optional<QVariantList> DetailUserInfo::*) const {}
};

} // namespace

const QStringList& fullColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const auto& [column, field] : columnFields())
            list.append(column);
        return list;
    }();
    return columns;
}

const BatchColumns* batchColumns(int mode)
{
    static const std::vector<BatchColumns> modes = {
        batch("wemuid, username, nickname, signature, spell1, spell2, sysavatar, updatetime",
              "uid, wemuid, username, nickname, signature, spell1, spell2, sysavatar, updatetime"),
        batch("wemuid, username, nickname, notename, signature, spell1, spell2, sysavatar, updatetime, birthday",
              "uid, wemuid, username, nickname, notename, signature, spell1, spell2, sysavatar, updatetime, birthday"),
        batch("wemuid, username, nickname, spell1, spell2, status, signature, workid, sex, birthday, mobilephone, "
              "telephone, email, sysavatar, joindate, isactive, studentid, type",
              "uid, wemuid, username, nickname, spell1, spell2, status, signature, workid, sex, birthday, mobilephone, "
              "telephone, email, sysavatar, joindate, isactive, studentid, type"),
        // Only the class students' insert stores the unit.
        batch("wemuid, username, nickname, spell1, spell2, signature, studentid, type, sex, mobilephone, telephone, "
              "email, sysavatar, joindate",
              "uid, wemuid, username, nickname, spell1, spell2, signature, studentid, type, sex, mobilephone, "
              "telephone, email, sysavatar, joindate, unitid"),
        batch("wemuid, username, spell1, spell2, type, mobilephone, sysavatar",
              "uid, wemuid, username, spell1, spell2, type, mobilephone, sysavatar"),
        batch("type, wemuid, username, spell1, spell2, nickname, mobilephone, signature, sysavatar",
              "uid, type, wemuid, username, spell1, spell2, nickname, mobilephone, signature, sysavatar"),
    };
    if (mode < 0 || mode >= static_cast<int>(modes.size()))
        return nullptr;
    return &modes[static_cast<std::size_t>(mode)];
}

QVariant textValue(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

QVariantList columnValues(const DetailUserInfo& info, const QStringList& columns)
{
    return columnValues(info, membersOf(columns));
}

QVariantList columnValues(const DetailUserInfo& info, const ColumnMembers& members)
{
    QVariantList values;
    values.reserve(static_cast<qsizetype>(members.size()));
    for (const auto& member : members)
        values.append(std::visit(ColumnValue{info}, member));
    return values;
}

std::shared_ptr<DetailUserInfo> readProfile(const DbResultSet& row)
{
    auto info = std::make_shared<DetailUserInfo>();
    for (const auto& [column, field] : columnFields()) {
        const int index = row.columnIndex(column);
        if (index >= 0)
            std::visit(ReadColumn{*info, row, index}, fieldOfColumn(column).member);
    }
    return info;
}

} // namespace user_detail
