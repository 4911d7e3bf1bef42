#include "im/net/IMPacketFramer.h"

#include "platform/Log.h"

#include <cstring>

namespace im {

IMPacketFramer::IMPacketFramer(quint32 maxBodyLength)
    : m_maxBodyLength(maxBodyLength)
{
}

void IMPacketFramer::append(const QByteArray& bytes)
{
    if (bytes.isEmpty() || m_broken != Outcome::NeedMore)
        return;
    m_chunks.push_back(bytes);
    m_size += bytes.size();
}

void IMPacketFramer::reset()
{
    m_chunks.clear();
    m_frontOffset = 0;
    m_size = 0;
    m_broken = Outcome::NeedMore;
}

IMPacketFramer::Outcome IMPacketFramer::fail(Outcome outcome)
{
    m_chunks.clear();
    m_frontOffset = 0;
    m_size = 0;
    m_broken = outcome;
    return outcome;
}

IMPacketFramer::Outcome IMPacketFramer::next(IMInPacket& packet)
{
    if (m_broken != Outcome::NeedMore)
        return m_broken;
    if (m_size < IMPacketHeader::kLength)
        return Outcome::NeedMore;

    uchar headerBytes[IMPacketHeader::kLength];
    peek(headerBytes, IMPacketHeader::kLength);
    const IMPacketHeader header = IMPacketHeader::read(headerBytes);
    if (header.dwFlag != IMPacketHeader::kFlag) {
        LOG_ERROR(u"[ERROR] 包头标识[=%d]出错。", header.dwFlag);
        return fail(Outcome::BadMark);
    }
    if (header.dwLength > m_maxBodyLength) {
        LOG_ERROR("im: packet %u (seq %u) announces a body of %u bytes, above the cap of %u; the stream ends",
                  uint(header.wCmd), header.dwSeq, header.dwLength, m_maxBodyLength);
        return fail(Outcome::TooLong);
    }
    const quint32 received = quint32(m_size - IMPacketHeader::kLength);
    if (received < header.dwLength) {
        LOG_INFO(u"[NORMAL] 包体未完整[已收=%u, 总长=%u]...继续接收中...", received, header.dwLength);
        return Outcome::NeedMore;
    }

    take(nullptr, IMPacketHeader::kLength);
    packet.header = header;
    packet.body = takeBody(header.dwLength);
    return Outcome::Packet;
}

void IMPacketFramer::peek(uchar* out, qsizetype length) const
{
    qsizetype offset = m_frontOffset;
    for (auto chunk = m_chunks.begin(); length > 0; ++chunk, offset = 0) {
        const qsizetype n = qMin(length, chunk->size() - offset);
        std::memcpy(out, chunk->constData() + offset, size_t(n));
        out += n;
        length -= n;
    }
}

void IMPacketFramer::take(char* out, qsizetype length)
{
    m_size -= length;
    while (length > 0) {
        const QByteArray& front = m_chunks.front();
        const qsizetype n = qMin(length, front.size() - m_frontOffset);
        if (out) {
            std::memcpy(out, front.constData() + m_frontOffset, size_t(n));
            out += n;
        }
        length -= n;
        m_frontOffset += n;
        if (m_frontOffset == front.size()) {
            m_chunks.pop_front();
            m_frontOffset = 0;
        }
    }
}

QByteArray IMPacketFramer::takeBody(qsizetype length)
{
    if (length == 0)
        return {};
    // A chunk that is exactly the body is handed on without a copy.
    if (m_frontOffset == 0 && m_chunks.front().size() == length) {
        QByteArray body = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_size -= length;
        return body;
    }
    QByteArray body(length, Qt::Uninitialized);
    take(body.data(), length);
    return body;
}

} // namespace im
