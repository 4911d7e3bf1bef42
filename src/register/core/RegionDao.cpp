#include "register/core/RegionDao.h"

#include "foundation/db/DbQueue.h"
#include "foundation/db/SqlLike.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

const QString kSelectRegions = QStringLiteral("SELECT code, level, name, suffix FROM administrative_regions_item ");

} // namespace

std::shared_ptr<RegionDao> RegionDao::shareRegionDao()
{
    static std::once_flag once;
    static std::shared_ptr<RegionDao> shared;
    std::call_once(once, [] { shared = std::make_shared<RegionDao>(installDatabase()); });
    return shared;
}

QString RegionDao::installDatabase()
{
    const QString stored = QDir(platform::Sandbox::documentsDirectory()).filePath(kDatabaseName);
    const QFileInfo storedInfo(stored);
    if (storedInfo.exists() && storedInfo.size() > kMinimumStoredSize)
        return stored;
    const QString bundled = platform::Bundle::mainBundle().pathForResource(kDatabaseName);
    if (bundled.isEmpty()) {
        LOG_ERROR("region database: no %@ among the resources", kDatabaseName);
        return storedInfo.exists() ? stored : QString();
    }
    // Copied beside and renamed into place, so a failed copy never leaves half a database.
    const QString partial = stored + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(bundled, partial)) {
        LOG_ERROR("region database: cannot copy %@ into Documents", kDatabaseName);
        return storedInfo.exists() ? stored : QString();
    }
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(stored);
    if (!QFile::rename(partial, stored)) {
        LOG_ERROR("region database: cannot move the copy of %@ into place", kDatabaseName);
        QFile::remove(partial);
        return {};
    }
    return stored;
}

RegionDao::RegionDao(const QString& databasePath)
{
    if (!databasePath.isEmpty())
        m_queue = DbQueue::databaseQueueWithPath(databasePath);
    if (!m_queue)
        LOG_ERROR("region database: cannot open %@", databasePath);
}

RegionDao::~RegionDao() = default;

QList<QNSectionDataModel> RegionDao::getProvinceData() const
{
    return query(kSelectRegions + QStringLiteral("WHERE level = 1"), {});
}

QList<QNSectionDataModel> RegionDao::getCityDataWithCode(const QString& provinceCode) const
{
    if (provinceCode.isEmpty())
        return {};
    // The province's prefix is bound as a value, its own wildcards escaped, never written
    // into the SQL text.
    return query(kSelectRegions + QStringLiteral("WHERE level = 2 AND code LIKE ? || '%' ESCAPE '\\'"),
                 {sqllike::escaped(QStringView(provinceCode).left(2))});
}

QList<QNSectionDataModel> RegionDao::query(const QString& sql, const QVariantList& values) const
{
    QList<QNSectionDataModel> regions;
    if (!m_queue)
        return regions;
    m_queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows) {
            LOG_ERROR("region database: %@", rows.error().localizedDescription());
            return;
        }
        while (rows.value().next()) {
            regions << QNSectionDataModel::initWithCode(rows.value().text(0), qint32(rows.value().int64(1)),
                                                        rows.value().text(2) + rows.value().text(3));
        }
    });
    return regions;
}
