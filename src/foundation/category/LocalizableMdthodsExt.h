#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The user's preferred languages.
class LocalizableMdthodsExt {
public:
    // The user default "AppleLanguages", else the system's list of preferred languages.
    static QStringList getSupportLanguages();
    // The first of the system's preferred languages; nothing when there is none.
    static std::optional<QString> getCurrentLanguage();
    // Whether a code of getSupportLanguages() equals the text exactly.
    static bool isSupportLanguage(const QString& language);
};
