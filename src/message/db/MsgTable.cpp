#include "message/db/MsgTable.h"

namespace msg_table {

void forEachChunk(const QVariantList& values, qsizetype otherVariables,
                  const std::function<void(const QString& placeholders, const QVariantList& values)>& run)
{
    const qsizetype chunkSize = std::max<qsizetype>(1, kMaxVariables - otherVariables);
    for (qsizetype start = 0; start < values.size(); start += chunkSize) {
        const QVariantList chunk = values.mid(start, chunkSize);
        QString placeholders = QStringLiteral("?,").repeated(chunk.size());
        placeholders.chop(1);
        run(placeholders, chunk);
    }
}

void forEachIdChunk(const QList<quint64>& ids, qsizetype otherVariables,
                    const std::function<void(const QString& placeholders, const QVariantList& values)>& run)
{
    QVariantList values;
    values.reserve(ids.size());
    for (const quint64 id : ids)
        values.append(u64(id));
    forEachChunk(values, otherVariables, run);
}

QVariantList textValues(const QStringList& texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString& text : texts)
        values.append(text);
    return values;
}

} // namespace msg_table
