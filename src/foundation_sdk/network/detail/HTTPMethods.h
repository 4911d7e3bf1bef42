#pragma once

#include <QString>

namespace zeb::detail {

inline const QString kMethodGet = QStringLiteral("GET");
inline const QString kMethodHead = QStringLiteral("HEAD");
inline const QString kMethodPost = QStringLiteral("POST");
inline const QString kMethodPut = QStringLiteral("PUT");
inline const QString kMethodPatch = QStringLiteral("PATCH");
inline const QString kMethodDelete = QStringLiteral("DELETE");

} // namespace zeb::detail
