#pragma once
// A small region tree for the picker's tests: three provinces (福建省 with three cities, 浙江省
// with two, 香港特别行政区 without cities), districts under 福州市, 厦门市 and 杭州市.
#include "register/core/RegionPickerRows.h"

#include <QMap>
#include <QStringList>

namespace regiontree {

inline QNSectionDataModel region(const char* code, qint32 level, const QString& name)
{
    return QNSectionDataModel::initWithCode(QString::fromLatin1(code), level, name);
}

inline QList<QNSectionDataModel> provinces()
{
    return {region("350000", 1, QStringLiteral("福建省")), region("330000", 1, QStringLiteral("浙江省")),
            region("810000", 1, QStringLiteral("香港特别行政区"))};
}

// Children by parent code; loads are counted so a test sees a branch read only once.
struct FixtureTree {
    QMap<QString, QList<QNSectionDataModel>> children{
        {QStringLiteral("350000"),
         {region("350100", 2, QStringLiteral("福州市")), region("350200", 2, QStringLiteral("厦门市")),
          region("350300", 2, QStringLiteral("莆田市"))}},
        {QStringLiteral("350100"), {region("350102", 3, QStringLiteral("鼓楼区")), region("350103", 3, QStringLiteral("台江区"))}},
        {QStringLiteral("350200"),
         {region("350203", 3, QStringLiteral("思明区")), region("350206", 3, QStringLiteral("湖里区")),
          region("350211", 3, QStringLiteral("集美区"))}},
        {QStringLiteral("330000"), {region("330100", 2, QStringLiteral("杭州市")), region("330200", 2, QStringLiteral("宁波市"))}},
        {QStringLiteral("330100"), {region("330106", 3, QStringLiteral("西湖区"))}},
    };
    QStringList loads;

    // Valid while the fixture lives.
    RegionPickerRows::ChildLoader loader()
    {
        return [this](const QNNode& parent) {
            loads << parent.code;
            return children.value(parent.code);
        };
    }
};

} // namespace regiontree
