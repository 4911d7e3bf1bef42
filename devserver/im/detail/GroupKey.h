#pragma once

#include <QHashFunctions>
#include <QString>

namespace devserver::im::detail {

class WireReader;
class WireWriter;

// A group on the wire: its id text and its IM group type (0 group, 2 discussion, 20 the unit's
// group, ...). Every group request and push starts with it.
struct GroupKey {
    QString gid;
    quint16 type = 0;

    static GroupKey read(WireReader& reader);
    void writeTo(WireWriter& writer) const;

    friend bool operator==(const GroupKey& a, const GroupKey& b) { return a.type == b.type && a.gid == b.gid; }
};

inline size_t qHash(const GroupKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.gid, key.type);
}

} // namespace devserver::im::detail
