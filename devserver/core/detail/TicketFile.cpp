#include "devserver/core/detail/TicketFile.h"

#include "platform/Log.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace devserver::detail {

namespace {

const QString kTicketKey = QStringLiteral("ticket_sha256");
const QString kBlowfishKey = QStringLiteral("blowfish_sha256");
const QString kUidKey = QStringLiteral("uid");
const QString kKindKey = QStringLiteral("kind");
const QString kRevokedKey = QStringLiteral("revoked");
const QString kJobNumberKind = QStringLiteral("job_number");
const QString kPassAccountKind = QStringLiteral("pass_account");
constexpr qsizetype kDigestSize = 32;

} // namespace

QList<TicketFile::Entry> TicketFile::read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("devserver: the tickets in %@ cannot be read: %@", path, file.errorString());
        return {};
    }
    QList<Entry> entries;
    const QJsonArray stored = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue& value : stored) {
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.ticketDigest = QByteArray::fromHex(object.value(kTicketKey).toString().toLatin1());
        entry.blowfishDigest = QByteArray::fromHex(object.value(kBlowfishKey).toString().toLatin1());
        entry.uid = static_cast<quint64>(object.value(kUidKey).toInteger());
        const QString kind = object.value(kKindKey).toString();
        entry.kind = kind == kPassAccountKind ? LoginKind::PassAccount : LoginKind::JobNumber;
        entry.revoked = object.value(kRevokedKey).toBool();
        if (entry.ticketDigest.size() != kDigestSize || entry.blowfishDigest.size() != kDigestSize || entry.uid == 0
            || (kind != kJobNumberKind && kind != kPassAccountKind)) {
            LOG_WARN("devserver: a stored ticket in %@ is not understood and is skipped", path);
            continue;
        }
        entries.append(entry);
    }
    return entries;
}

bool TicketFile::write(const QString& path, const QList<Entry>& entries)
{
    QJsonArray stored;
    for (const Entry& entry : entries)
        stored.append(QJsonObject{{kTicketKey, QString::fromLatin1(entry.ticketDigest.toHex())},
                                  {kBlowfishKey, QString::fromLatin1(entry.blowfishDigest.toHex())},
                                  {kUidKey, static_cast<qint64>(entry.uid)},
                                  {kKindKey, entry.kind == LoginKind::PassAccount ? kPassAccountKind : kJobNumberKind},
                                  {kRevokedKey, entry.revoked}});
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.write(QJsonDocument(stored).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
    if (!written) {
        LOG_ERROR("devserver: the tickets cannot be kept in %@: %@", path, file.errorString());
        return false;
    }
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace devserver::detail
