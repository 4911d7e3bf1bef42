#pragma once

#include "devserver/core/DevServerOptions.h"

#include "platform/Result.h"

#include <QString>
#include <QStringList>

namespace devserver {

// The options of the tovane-devserver program (its --help lists them).
struct CommandLine {
    DevServerOptions options;
    // Where to write the client's SysConfig.plist (with Settings.plist beside it); empty: none.
    QString printConfig;
    bool help = false;
    bool version = false;

    // Reads the arguments (the program name first). The state folder defaults to
    // `defaultStateFolder`. A wrong option or value is an error whose description says which.
    static platform::Result<CommandLine> parse(const QStringList& arguments, const QString& defaultStateFolder);
    static QString helpText();
};

} // namespace devserver
