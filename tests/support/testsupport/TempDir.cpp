#include "testsupport/TempDir.h"

#include <QDir>

namespace testsupport {

TempDir::TempDir()
    : m_dir(QDir::tempPath() + QStringLiteral("/tovane-test-XXXXXX"))
    , m_path(m_dir.path())
{
}

QString TempDir::filePath(const QString& name) const
{
    return m_dir.filePath(name);
}

} // namespace testsupport
