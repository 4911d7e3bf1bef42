#include "foundation/category/LocalizableMdthodsExt.h"

#include "platform/UserDefaults.h"

#include <QLocale>

QStringList LocalizableMdthodsExt::getSupportLanguages()
{
    const QVariant stored = platform::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("AppleLanguages"));
    if (stored.canConvert<QStringList>() && stored.typeId() != QMetaType::QString && !stored.isNull())
        return stored.toStringList();
    return QLocale::system().uiLanguages();
}

std::optional<QString> LocalizableMdthodsExt::getCurrentLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty())
        return std::nullopt;
    return languages.first();
}

bool LocalizableMdthodsExt::isSupportLanguage(const QString& language)
{
    return getSupportLanguages().contains(language);
}
