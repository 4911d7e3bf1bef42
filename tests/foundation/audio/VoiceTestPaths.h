#pragma once

#include "foundation/audio/VoiceFilePaths.h"

#include <QString>

#include <memory>

// Voice files of keys kept in a test's own folder (with the default's key check), installed for
// as long as it lives.
class VoiceTestPaths final : public VoiceFilePaths {
public:
    explicit VoiceTestPaths(QString folder) : m_folder(std::move(folder)) {}

    static std::shared_ptr<VoiceTestPaths> install(const QString& folder)
    {
        auto paths = std::make_shared<VoiceTestPaths>(folder);
        VoiceFilePaths::install(paths);
        return paths;
    }

protected:
    QString audioSaveDirectory() override { return m_folder; }

private:
    QString m_folder;
};
