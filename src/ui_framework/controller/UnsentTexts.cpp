#include "ui_framework/controller/UnsentTexts.h"

#include <QHash>

namespace unsent_texts {

namespace {

QHash<QString, QString>& kept()
{
    static QHash<QString, QString> texts;
    return texts;
}

} // namespace

void keep(const QString& key, const QString& text)
{
    if (text.isEmpty())
        kept().remove(key);
    else
        kept().insert(key, text);
}

QString take(const QString& key)
{
    return kept().take(key);
}

} // namespace unsent_texts
