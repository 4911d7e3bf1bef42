#include "testsupport/TempDir.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

TempDir::TempDir()
    : m_dir(QDir::tempPath() + QStringLiteral("/tovane-test-XXXXXX"))
    , m_path(m_dir.path())
{
    // Without its folder a test would build its paths on an empty one, so at the file system's
    // root (a full disk once left stores and photo albums there): it stops instead.
    if (!m_dir.isValid()) {
        std::fprintf(stderr, "test support: no temporary folder: %s\n", qPrintable(m_dir.errorString()));
        std::exit(EXIT_FAILURE);
    }
}

QString TempDir::filePath(const QString& name) const
{
    return m_dir.filePath(name);
}

} // namespace testsupport
