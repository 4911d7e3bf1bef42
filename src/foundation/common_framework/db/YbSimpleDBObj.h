#pragma once

#include "foundation/common_framework/db/YbDBObjBase.h"
#include "foundation/common_framework/db/YbSimpleDBQuery.h"

// The older framework's database object whose queries are read with YbSimpleDBQuery; feature
// stores subclass it.
class YbSimpleDBObj : public YbDBObjBase {
public:
    YbSimpleDBObj(YbDBFolderBase base, const QString& subDirName, const QString& templateDBFileInRes,
                  const QString& instanceDBFile)
        : YbDBObjBase(base, subDirName, templateDBFileInRes, instanceDBFile)
    {
    }

    // Runs one statement and leaves the query on its first row (or at its end); an empty query
    // on failure, which is logged.
    YbSimpleDBQuery cppSqlite3ExecQuery(const QString& sql, const QVariantList& bindings = {})
    {
        return YbSimpleDBQuery(execQuery(sql, bindings));
    }
};
