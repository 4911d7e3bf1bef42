#pragma once

#include "foundation/common_framework/db/YbDBObjBase.h"

// The twin of YbSimpleDBObj that hands out the wrapper's own query object.
class YbCppSqlite3DBObj : public YbDBObjBase {
public:
    YbCppSqlite3DBObj(YbDBFolderBase base, const QString& subDirName, const QString& templateDBFileInRes,
                      const QString& instanceDBFile)
        : YbDBObjBase(base, subDirName, templateDBFileInRes, instanceDBFile)
    {
    }

    YbCppSQLite3Query cppSqlite3ExecQuery(const QString& sql, const QVariantList& bindings = {})
    {
        return execQuery(sql, bindings);
    }
};
