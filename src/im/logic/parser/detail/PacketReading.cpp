#include "im/logic/parser/detail/PacketReading.h"

namespace im::detail {

void logUnreadable(const char* what, quint16 type, qsizetype size)
{
    LOG_ERROR("im: %s %u of %lld bytes ends before its layout; not read", what, uint(type), qint64(size));
}

IMGroupKey readGroupKey(IMBodyReader& reader)
{
    IMGroupKey key;
    key.gid = reader.readString();
    key.type = reader.readUInt16();
    return key;
}

IMUserPointID readUserPointID(IMBodyReader& reader)
{
    IMUserPointID point;
    point.uid = reader.readUInt64();
    point.pointid = reader.readUInt64();
    return point;
}

} // namespace im::detail
