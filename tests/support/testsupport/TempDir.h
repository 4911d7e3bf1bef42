#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A folder that exists for one test and is removed after it.
class TempDir {
public:
    TempDir();
    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace testsupport
