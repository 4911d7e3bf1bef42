#include "personal_home/avatar/YbQXVwUploadAvatar.h"

#include "platform/Bundle.h"

#include <QCryptographicHash>
#include <QUuid>

#include <algorithm>

namespace {


} // namespace

YbQXVwUploadAvatar::YbQXVwUploadAvatar(qint64 chunkSize)
    : m_chunkSize(std::max<qint64>(1, chunkSize))
{
}

YbQXVwUploadAvatar::~YbQXVwUploadAvatar()
{
    stopAllRefreshWork();
}

void YbQXVwUploadAvatar::uploadOrgImageData(const QByteArray& data)
{
    stopAllRefreshWork();
    m_data = data;
    m_fileName = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".jpg");
    m_md5 = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
    m_ticket.clear();
    m_offset = 0;
    sendChunk();
}

void YbQXVwUploadAvatar::stopAllRefreshWork()
{
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    if (m_running)
        m_running->cancel();
    m_running.reset();
}

void YbQXVwUploadAvatar::sendChunk()
{
    const qint64 size = std::min(m_chunkSize, m_data.size() - m_offset);
    const qint64 left = m_data.size() - m_offset - size;
    const QVariantMap fields = YbNetReqKiv_avatar::getUploadImgDictionary(m_offset, left, m_ticket, size, m_md5);
    const qint64 sentBefore = m_offset;
    const qint64 total = m_data.size();
    std::weak_ptr<bool> alive = m_alive;
    m_running = YbNetReqKiv_avatar::netReqUploadAvatar(
        fields, m_fileName, m_data.mid(m_offset, size),
        [this, alive](const auto&, const QString& errorText, bool success, const QVariant& reply) {
            const auto waiting = alive.lock();
            if (waiting && *waiting)
                chunkAnswered(errorText, success, reply.toMap());
        },
        [this, alive, sentBefore, size, total](qint64, qint64 written, qint64 expected) {
            const auto waiting = alive.lock();
            if (!waiting || !*waiting || !m_delegate || expected <= 0)
                return;
            // The request carries the form around the chunk: its share of the request is sent.
            m_delegate->uploadProgressNotify(sentBefore + size * std::min(written, expected) / expected, total);
        },
        true);
    m_offset += size;
}

void YbQXVwUploadAvatar::chunkAnswered(const QString& errorText, bool success, const QVariantMap& reply)
{
    m_running.reset();
    const QString message = reply.value(QStringLiteral("msg")).toString();
    if (!success) {
        finish(errorText, false, reply);
        return;
    }
    const qint64 code = reply.value(QStringLiteral("code")).toLongLong();
    if (code == YbNetReqKiv_avatar::kCodeAlreadyStored || (code == YbNetReqKiv_avatar::kCodeStored && m_offset >= m_data.size())) {
        finish(message, true, reply);
        return;
    }
    if (code != YbNetReqKiv_avatar::kCodeStored) {
        finish(message, false, reply);
        return;
    }
    // A next chunk without the ticket would start a new upload on the service's side.
    m_ticket = reply.value(QStringLiteral("ticket")).toString();
    if (m_ticket.isEmpty()) {
        finish(platform::localizedString(QStringLiteral("YbQXCmObjAlbGetUploadStart_Msg_UnknowError")), false, reply);
        return;
    }
    sendChunk();
}

void YbQXVwUploadAvatar::finish(const QString& message, bool success, const QVariantMap& reply)
{
    m_data.clear();
    if (m_delegate)
        m_delegate->uploadOrgImageNotify(message, success, reply);
}
