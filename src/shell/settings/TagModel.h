#pragma once

#include <QString>

#include <cstdint>

// One row of the general settings: its tag, its icon's image name and its title.
class TagModel {
public:
    TagModel() = default;
    TagModel(std::int64_t tagNumber, QString tagImageName, QString tagStr)
        : m_tagNumber(tagNumber), m_tagImageName(std::move(tagImageName)), m_tagStr(std::move(tagStr))
    {
    }

    std::int64_t tagNumber() const { return m_tagNumber; }
    const QString& tagImageName() const { return m_tagImageName; }
    const QString& tagStr() const { return m_tagStr; }

private:
    std::int64_t m_tagNumber = 0;
    QString m_tagImageName;
    QString m_tagStr;
};
