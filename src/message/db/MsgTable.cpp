#include "message/db/MsgTable.h"

namespace msg_table {

void forEachIdChunk(const QList<quint64>& ids, qsizetype otherVariables,
                    const std::function<void(const QString& placeholders, const QVariantList& values)>& run)
{
    const qsizetype chunkSize = std::max<qsizetype>(1, kMaxVariables - otherVariables);
    for (qsizetype start = 0; start < ids.size(); start += chunkSize) {
        const qsizetype count = std::min(chunkSize, ids.size() - start);
        QVariantList values;
        values.reserve(count);
        for (qsizetype i = start; i < start + count; ++i)
            values.append(u64(ids.at(i)));
        QString placeholders = QStringLiteral("?,").repeated(count);
        placeholders.chop(1);
        run(placeholders, values);
    }
}

} // namespace msg_table
