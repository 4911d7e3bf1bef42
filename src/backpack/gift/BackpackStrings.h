#pragma once

#include "platform/Bundle.h"

#include <QString>

// The backpack screens' texts, from the "Backpack" string table.
inline QString backpackText(const QString& key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Backpack"));
}

// The application's shared texts (the default string table).
inline QString appText(const QString& key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}
