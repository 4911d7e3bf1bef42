#pragma once

#include "devserver/core/detail/DemoData.h"

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

namespace devserver::detail {

// Reads the demo seed (devserver/seed/demo.json; devserver/README.md describes its members)
// and checks that it holds together: unique ids, job numbers and pass accounts, and every
// class, department, child and group member referring to something that exists. A seed that
// fails any check is refused whole, with the first problem as the error's description.
class SeedReader {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.devserver.seed");

    static platform::Result<DemoData> read(const QByteArray& json);
    static platform::Result<DemoData> readFile(const QString& path);
};

} // namespace devserver::detail
