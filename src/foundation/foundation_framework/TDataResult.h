#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// A small result record: a message, a code and an information dictionary whose extra object
// sits under "ExData".
class TDataResult {
public:
    static inline const QString kExDataKey = QStringLiteral("ExData");

    const QString& strMsg() const { return m_strMsg; }
    void setStrMsg(const QString& message) { m_strMsg = message; }
    std::uint32_t code() const { return m_code; }
    void setCode(std::uint32_t code) { m_code = code; }
    QVariantMap& dicResult() { return m_dicResult; }
    const QVariantMap& dicResult() const { return m_dicResult; }

    QVariant exData() const { return m_dicResult.value(kExDataKey); }
    // An invalid value removes the extra object.
    void setExData(const QVariant& object)
    {
        if (object.isValid())
            m_dicResult.insert(kExDataKey, object);
        else
            m_dicResult.remove(kExDataKey);
    }

private:
    QString m_strMsg = QStringLiteral("");
    std::uint32_t m_code = 0;
    QVariantMap m_dicResult;
};
