#include "user/core/UserConfig.h"

#include "user/core/UserConfigStore.h"
#include "user/core/detail/VariantKinds.h"

#include "platform/Log.h"
#include "platform/NumberObject.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using namespace user_core_detail;

namespace {

// The settings texts are indented JSON objects.
QString jsonText(const QVariantMap& object)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Indented));
}

// The object a settings text holds; nothing for a missing text or one that is not a JSON object.
std::optional<QVariantMap> parseObject(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

// Sets a flag from the member of a parsed settings object when it is present and not null.
template<typename Setter>
void readFlag(const QVariantMap& object, const QString& member, Setter&& setter)
{
    const QVariant value = object.value(member);
    if (!isAbsentOrNull(value))
        setter(value.toBool());
}

QString uidKey(std::uint64_t uid)
{
    return QString::number(uid);
}

} // namespace

UserConfig::UserConfig() : m_dicAllGroupMsgSetting(std::make_shared<GroupMsgSettings>()) {}

UserConfig::~UserConfig() = default;

void UserConfig::save() const
{
    if (const auto store = UserConfigStore::current())
        store->saveUserConfig(*this);
    else
        LOG_WARN("no account store: the remembered account is not saved");
}

void UserConfig::loadUserConfig(const UserConfig& other)
{
    if (&other == this)
        return;
    setQwLastUid(other.qwLastUid());
    setDwLastUnitId(other.dwLastUnitId());
    setStrAccount(other.strAccount());
    setStrTicket(other.strTicket());
    setStrBlowFish(other.strBlowFish());
    setEnumStatus(other.enumStatus());
    setBAutoRole(other.bAutoRole());
    setBSavePassword(other.bSavePassword());
    setBAutoLogin(other.bAutoLogin());
    setBGroupMsg(other.bGroupMsg());
    setBSilent(other.bSilent());
    setBVibra(other.bVibra());
    setBRecvPushMsg(other.bRecvPushMsg());
    setBVoiceChat(other.bVoiceChat());
    setBVoiceGroup(other.bVoiceGroup());
    setBVoiceApp(other.bVoiceApp());
    setBVoiceSys(other.bVoiceSys());
    setBVibraMsg(other.bVibraMsg());
    setBVibraGroup(other.bVibraGroup());
    setBVibraApp(other.bVibraApp());
    setBVibraSys(other.bVibraSys());
    setBAutoRotate(other.bAutoRotate());
    m_dicAllGroupMsgSetting.set(other.dicAllGroupMsgSetting());
    setDwSysAvatar(other.dwSysAvatar());
    setDwLastTime(other.dwLastTime());
}

void UserConfig::setCurUserConfigsDictionary(const QVariantMap& dictionary)
{
    if (dictionary.isEmpty())
        return;
    auto number = [&dictionary](const QString& key, auto&& apply) {
        const QVariant value = dictionary.value(key);
        if (platform::isNumberObject(value))
            apply(value);
    };
    auto text = [&dictionary](const QString& key, auto&& apply) {
        const QVariant value = dictionary.value(key);
        if (isText(value))
            apply(value.toString());
    };
    number(QStringLiteral("qwLastUid"), [this](const QVariant& v) { setQwLastUid(unsignedValue(v)); });
    number(QStringLiteral("dwLastUnitId"),
           [this](const QVariant& v) { setDwLastUnitId(static_cast<std::uint32_t>(unsignedValue(v))); });
    number(QStringLiteral("qwWemUid"), [this](const QVariant& v) { setQwWemUid(unsignedValue(v)); });
    number(QStringLiteral("enumStatus"),
           [this](const QVariant& v) { setEnumStatus(static_cast<std::uint64_t>(signedValue(v))); });
    const std::pair<const char16_t*, void (UserConfig::*)(bool)> flags[] = {
        {u"bAutoRole", &UserConfig::setBAutoRole},       {u"bSavePassword", &UserConfig::setBSavePassword},
        {u"bAutoLogin", &UserConfig::setBAutoLogin},     {u"bGroupMsg", &UserConfig::setBGroupMsg},
        {u"bSilent", &UserConfig::setBSilent},           {u"bVoiceChat", &UserConfig::setBVoiceChat},
        {u"bVoiceGroup", &UserConfig::setBVoiceGroup},   {u"bVoiceApp", &UserConfig::setBVoiceApp},
        {u"bVoiceSys", &UserConfig::setBVoiceSys},       {u"bVibra", &UserConfig::setBVibra},
        {u"bVibraMsg", &UserConfig::setBVibraMsg},       {u"bVibraGroup", &UserConfig::setBVibraGroup},
        {u"bVibraApp", &UserConfig::setBVibraApp},       {u"bVibraSys", &UserConfig::setBVibraSys},
        {u"bRecvPushMsg", &UserConfig::setBRecvPushMsg}, {u"bRecvPushMsgAllDay", &UserConfig::setBRecvPushMsgAllDay},
    };
    for (const auto& [key, setter] : flags)
        number(QString::fromUtf16(key), [this, set = setter](const QVariant& v) { (this->*set)(flagValue(v)); });
    number(QStringLiteral("dwSysAvatar"),
           [this](const QVariant& v) { setDwSysAvatar(static_cast<std::uint32_t>(signedValue(v))); });
    number(QStringLiteral("dwLastTime"),
           [this](const QVariant& v) { setDwLastTime(static_cast<std::int64_t>(unsignedValue(v))); });
    text(QStringLiteral("strAccount"), [this](const QString& v) { setStrAccount(v); });
    text(QStringLiteral("strTicket"), [this](const QString& v) { setStrTicket(v); });
    text(QStringLiteral("strBlowFish"), [this](const QString& v) { setStrBlowFish(v); });
}

QVariantMap UserConfig::dictionaryValue() const
{
    QVariantMap groupSettings;
    {
        const auto settings = dicAllGroupMsgSetting();
        std::lock_guard lock(settings->mutex);
        groupSettings = settings->entries;
    }
    return {
        {QStringLiteral("qwLastUid"), QVariant::fromValue<quint64>(qwLastUid())},
        {QStringLiteral("dwLastUnitId"), QVariant::fromValue<quint32>(dwLastUnitId())},
        {QStringLiteral("qwWemUid"), QVariant::fromValue<quint64>(qwWemUid())},
        {QStringLiteral("strAccount"), strAccount()},
        {QStringLiteral("strTicket"), strTicket()},
        {QStringLiteral("strBlowFish"), strBlowFish()},
        {QStringLiteral("enumStatus"), QVariant::fromValue<quint64>(enumStatus())},
        {QStringLiteral("bAutoRole"), bAutoRole()},
        {QStringLiteral("bSavePassword"), bSavePassword()},
        {QStringLiteral("bAutoLogin"), bAutoLogin()},
        {QStringLiteral("bGroupMsg"), bGroupMsg()},
        {QStringLiteral("dicAllGroupMsgSetting"), groupSettings},
        {QStringLiteral("bSilent"), bSilent()},
        {QStringLiteral("bVoiceChat"), bVoiceChat()},
        {QStringLiteral("bVoiceGroup"), bVoiceGroup()},
        {QStringLiteral("bVoiceApp"), bVoiceApp()},
        {QStringLiteral("bVoiceSys"), bVoiceSys()},
        {QStringLiteral("bVibra"), bVibra()},
        {QStringLiteral("bVibraMsg"), bVibraMsg()},
        {QStringLiteral("bVibraGroup"), bVibraGroup()},
        {QStringLiteral("bVibraApp"), bVibraApp()},
        {QStringLiteral("bVibraSys"), bVibraSys()},
        {QStringLiteral("bAutoRotate"), bAutoRotate()},
        {QStringLiteral("bRecvPushMsg"), bRecvPushMsg()},
        {QStringLiteral("bRecvPushMsgAllDay"), bRecvPushMsgAllDay()},
        {QStringLiteral("dwSysAvatar"), QVariant::fromValue<quint32>(dwSysAvatar())},
        {QStringLiteral("dwLastTime"), QVariant::fromValue<qint64>(dwLastTime())},
    };
}

bool UserConfig::isRecvGroupMsg(const QString& gid) const
{
    const auto settings = dicAllGroupMsgSetting();
    std::lock_guard lock(settings->mutex);
    const QVariant member = settings->entries.value(uidKey(qwLastUid()));
    if (isAbsentOrNull(member))
        return bGroupMsg();
    const QVariant entry = member.toMap().value(gid);
    if (isAbsentOrNull(entry))
        return bGroupMsg();
    return entry.toBool();
}

void UserConfig::setIsRecvGroupMsg(bool receive, const QString& gid)
{
    const auto settings = dicAllGroupMsgSetting();
    std::lock_guard lock(settings->mutex);
    const QString key = uidKey(qwLastUid());
    QVariantMap member = settings->entries.value(key).toMap();
    member.insert(gid, receive);
    settings->entries.insert(key, member);
}

void UserConfig::praseGroupMsgSetting(const QString& text)
{
    const std::optional<QVariantMap> object = parseObject(text);
    if (!object)
        return;
    const auto settings = dicAllGroupMsgSetting();
    std::lock_guard lock(settings->mutex);
    settings->entries = *object;
    const QVariant total = object->value(QStringLiteral("total"));
    if (!isAbsentOrNull(total))
        setBGroupMsg(total.toBool());
}

QString UserConfig::strForGroupSetting() const
{
    const auto settings = dicAllGroupMsgSetting();
    std::lock_guard lock(settings->mutex);
    settings->entries.insert(QStringLiteral("total"), bGroupMsg());
    return jsonText(settings->entries);
}

void UserConfig::praseVoiceSetting(const QString& text)
{
    const std::optional<QVariantMap> object = parseObject(text);
    if (!object)
        return;
    readFlag(*object, QStringLiteral("total"), [this](bool on) { setBSilent(on); });
    readFlag(*object, QStringLiteral("chat"), [this](bool on) { setBVoiceChat(on); });
    readFlag(*object, QStringLiteral("group"), [this](bool on) { setBVoiceGroup(on); });
    readFlag(*object, QStringLiteral("app"), [this](bool on) { setBVoiceApp(on); });
    readFlag(*object, QStringLiteral("sys"), [this](bool on) { setBVoiceSys(on); });
}

QString UserConfig::strForVoiceSetting() const
{
    return jsonText({
        {QStringLiteral("total"), bSilent()},
        {QStringLiteral("chat"), bVoiceChat()},
        {QStringLiteral("group"), bVoiceGroup()},
        {QStringLiteral("app"), bVoiceApp()},
        {QStringLiteral("sys"), bVoiceSys()},
    });
}

void UserConfig::praseVibraSetting(const QString& text)
{
    const std::optional<QVariantMap> object = parseObject(text);
    if (!object)
        return;
    // "key" repeats the master switch and is not read back.
    readFlag(*object, QStringLiteral("total"), [this](bool on) { setBVibra(on); });
    readFlag(*object, QStringLiteral("msg"), [this](bool on) { setBVibraMsg(on); });
    readFlag(*object, QStringLiteral("group"), [this](bool on) { setBVibraGroup(on); });
    readFlag(*object, QStringLiteral("app"), [this](bool on) { setBVibraApp(on); });
    readFlag(*object, QStringLiteral("sys"), [this](bool on) { setBVibraSys(on); });
}

QString UserConfig::strForVibraSetting() const
{
    return jsonText({
        {QStringLiteral("total"), bVibra()},
        {QStringLiteral("msg"), bVibraMsg()},
        {QStringLiteral("key"), bVibra()},
        {QStringLiteral("group"), bVibraGroup()},
        {QStringLiteral("app"), bVibraApp()},
        {QStringLiteral("sys"), bVibraSys()},
    });
}
