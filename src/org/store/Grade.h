#pragma once

#include <QString>

#include <cstdint>

// A grade; grades are stored as nodes of table `class`, so nothing fills this record yet.
struct Grade {
    std::uint32_t dwGradeId = 0;
    QString strGradeName = QStringLiteral("");
    std::uint32_t dwTerm = 0;
    std::uint32_t dwStatus = 0;
};
