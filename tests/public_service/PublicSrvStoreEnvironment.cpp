#include "PublicSrvStoreEnvironment.h"

#include "org/address_book/AddressBookInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"

PublicSrvStoreEnvironment::PublicSrvStoreEnvironment()
    : UserStoreEnvironment(kMe, &AddressBookInterface::registerInterface, InterfaceFactory::kAddressBookInterface)
{
}

QStringList PublicSrvStoreEnvironment::userColumn(const QString& sql, const QVariantList& values)
{
    QStringList texts;
    const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    if (!queue) {
        ADD_FAILURE() << "no user database";
        return texts;
    }
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows) {
            ADD_FAILURE() << sql.toStdString();
            return;
        }
        while (rows.value().next())
            texts << (rows.value().isNull(0) ? QStringLiteral("NULL") : rows.value().text(0));
    });
    return texts;
}
