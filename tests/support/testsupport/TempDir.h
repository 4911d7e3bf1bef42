#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A folder that exists for one test and is removed after it. A process that cannot make it
// ends, failing its test, rather than work at the file system's root.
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
