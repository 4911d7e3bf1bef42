#include "user/core/JobNumberConfig.h"

#include "user/core/UserConfigStore.h"

#include "platform/Log.h"

JobNumberConfig::JobNumberConfig() = default;

JobNumberConfig::~JobNumberConfig() = default;

void JobNumberConfig::loadJobNumberConfig(const JobNumberConfig& other)
{
    loadUserConfig(other);
    setStrJobNumber(other.strJobNumber());
    setStrUnitCode(other.strUnitCode());
}

void JobNumberConfig::save() const
{
    if (const auto store = UserConfigStore::current())
        store->saveJobNumberConfig(*this);
    else
        LOG_WARN("no account store: the remembered job-number account is not saved");
}

QVariantMap JobNumberConfig::dictionaryValue() const
{
    QVariantMap dictionary = UserConfig::dictionaryValue();
    dictionary.insert(QStringLiteral("strUnitCode"), strUnitCode());
    dictionary.insert(QStringLiteral("strJobNumber"), strJobNumber());
    return dictionary;
}
