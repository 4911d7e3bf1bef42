#include "devserver/core/detail/SecurityCentreReply.h"

#include <QtEndian>

namespace devserver::detail {

namespace {

constexpr qsizetype kReplySessionCodeBytes = 8;

template <typename T>
void appendReplyInteger(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

void appendReplyBlock(QByteArray& out, const QByteArray& block)
{
    appendReplyInteger(out, static_cast<std::uint16_t>(block.size()));
    out.append(block);
}

} // namespace

QByteArray SecurityCentreReply::encode() const
{
    QByteArray out;
    appendReplyInteger(out, type);
    appendReplyInteger(out, serverTime);
    appendReplyInteger(out, returnCode);
    QByteArray code = sessionCode.left(kReplySessionCodeBytes);
    code.append(kReplySessionCodeBytes - code.size(), '\0');
    out.append(code);
    appendReplyBlock(out, firstBlock.left(0xFFFF));
    appendReplyBlock(out, secondBlock.left(0xFFFF));
    return out;
}

} // namespace devserver::detail
