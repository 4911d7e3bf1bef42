#include "platform/ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

namespace platform {

Result<QObject*> loadProgramPlugin(const QString& name)
{
    const QString besideProgram =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tovane/") + name);
    QStringList errors;
    for (const QString& candidate : {besideProgram, name}) {
        QPluginLoader loader(candidate);
        // Never unloaded: the plugin's objects live as long as the process.
        if (QObject* root = loader.instance())
            return root;
        errors << candidate + QStringLiteral(": ") + loader.errorString();
    }
    return Error::make(QStringLiteral("ProgramPluginErrorDomain"), 1, errors.join(QStringLiteral("; ")));
}

} // namespace platform
