#pragma once

#include "foundation/db/DatabaseUpdater.h"

#include "shell/core/BaseInterface.h"
#include "shell/core/InterfaceFactory.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace dbtest {

// A registry of the test's own, beside the process's singleton.
class TestRegistry : public InterfaceFactory {
public:
    TestRegistry() = default;
};

// A module interface that migrates its tables as feature modules do: the steps above the
// stored version, on the database its path function names, in one transaction. Records the
// versions it was asked to migrate from.
class MigratingModule : public BaseInterface {
public:
    using Steps = std::map<std::int64_t, QStringList>; // schema version -> statements reaching it

    MigratingModule(std::function<QString()> databasePath, Steps steps)
        : m_databasePath(std::move(databasePath)), m_steps(std::move(steps))
    {
    }

    bool databaseUpdate(std::int64_t localVersion) override
    {
        asked.push_back(localVersion);
        QStringList statements;
        for (const auto& [version, step] : m_steps) {
            if (version > localVersion)
                statements += step;
        }
        return static_cast<bool>(DatabaseUpdater::runMigration(m_databasePath(), statements));
    }

    std::vector<std::int64_t> asked;

private:
    std::function<QString()> m_databasePath;
    Steps m_steps;
};

// Registers a module under an accessor of its own and creates it, so it joins the registry's
// list in this order.
template<typename Module>
std::shared_ptr<Module> addModule(InterfaceFactory& registry, const QString& accessor, std::shared_ptr<Module> module)
{
    registry.registerCreator(accessor, [module] { return module; });
    return registry.interfaceFor<Module>(accessor);
}

// The "versions" list of a version table: application version -> schema version.
inline QVariantList schemaVersions(const std::vector<std::pair<std::int64_t, QVariant>>& entries)
{
    QVariantList list;
    for (const auto& [app, schema] : entries)
        list.append(QVariantMap{{QStringLiteral("versiontitle"), QVariant::fromValue<qint64>(app)},
                                {QStringLiteral("databaseversion"), schema}});
    return list;
}

} // namespace dbtest
