#include "devserver/im/detail/GroupKey.h"

#include "devserver/im/detail/WireReader.h"
#include "devserver/im/detail/WireWriter.h"

namespace devserver::im::detail {

GroupKey GroupKey::read(WireReader& reader)
{
    GroupKey key;
    key.gid = reader.text();
    key.type = reader.u16();
    return key;
}

void GroupKey::writeTo(WireWriter& writer) const
{
    writer.text(gid).u16(type);
}

} // namespace devserver::im::detail
