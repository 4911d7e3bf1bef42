#include "register/core/RegionDao.h"

#include "foundation/db/DbQueue.h"
#include "foundation/db/DbResultSet.h"
#include "foundation/db/SqlLike.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <mutex>

namespace {

const QString kSelectRegions = QStringLiteral("SELECT code, level, name, suffix FROM administrative_regions_item ");
constexpr QChar kSchoolEscape = u'/';
constexpr std::chrono::seconds kBusyRetry{60};

enum Level : qint32 { kProvince = 1, kCity = 2, kDistrict = 3 };

// The shared object once made; the mutex also makes concurrent first uses wait for one object.
struct SharedSlot {
    std::mutex mutex;
    std::shared_ptr<RegionDao> dao;
};

// Lives for the process and is never destroyed, as the connection stays open: closing it from
// a static destructor would wait for a queue whose thread has already stopped.
SharedSlot& sharedSlot()
{
    static auto* slot = new SharedSlot;
    return *slot;
}

std::shared_ptr<RegionDao> existingShared()
{
    auto& slot = sharedSlot();
    const std::scoped_lock lock(slot.mutex);
    return slot.dao;
}

QString storedPath()
{
    return QDir(platform::Sandbox::documentsDirectory()).filePath(RegionDao::kDatabaseName);
}

// Copies the resource database beside the stored path and renames it into place, so a failed
// copy never leaves half a database.
bool copyResourceTo(const QString& stored)
{
    const QString bundled = platform::Bundle::mainBundle().pathForResource(RegionDao::kDatabaseName);
    if (bundled.isEmpty()) {
        LOG_ERROR("region database: no %@ among the resources", RegionDao::kDatabaseName);
        return false;
    }
    const QString partial = stored + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(bundled, partial)) {
        LOG_ERROR("region database: cannot copy %@ into Documents", RegionDao::kDatabaseName);
        return false;
    }
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(stored);
    if (!QFile::rename(partial, stored)) {
        LOG_ERROR("region database: cannot move the copy of %@ into place", RegionDao::kDatabaseName);
        QFile::remove(partial);
        return false;
    }
    return true;
}

bool replaceStoredCopy(const QString& stored)
{
    if (!QFile::remove(stored)) {
        LOG_ERROR("region database: cannot remove the stored %@", RegionDao::kDatabaseName);
        return false;
    }
    return copyResourceTo(stored);
}

std::optional<QString> textOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// Every row of the statement on the connection; none when the statement fails.
template<typename Row, typename Read>
QList<Row> rowsOf(DbConnection& db, const QString& sql, const QVariantList& values, const Read& read)
{
    QList<Row> found;
    auto rows = db.executeQuery(sql, values);
    if (!rows) {
        LOG_ERROR("region database: %@", rows.error().localizedDescription());
        return found;
    }
    while (rows.value().next())
        found << read(rows.value());
    return found;
}

// The same, read on the queue; none when there is no database.
template<typename Row, typename Read>
QList<Row> readRows(DbQueue* queue, const QString& sql, const QVariantList& values, const Read& read)
{
    QList<Row> found;
    if (queue)
        queue->inDatabase([&](DbConnection& db) { found = rowsOf<Row>(db, sql, values, read); });
    return found;
}

const QString kSelectDisplayName =
    QStringLiteral("SELECT name, suffix FROM administrative_regions_item WHERE level = ? AND code = ? LIMIT 1");

QString displayNameOf(const DbResultSet& row)
{
    return row.text(0) + row.text(1);
}

} // namespace

std::shared_ptr<RegionDao> RegionDao::shareRegionDao()
{
    auto& slot = sharedSlot();
    const std::scoped_lock lock(slot.mutex);
    if (!slot.dao)
        slot.dao = std::make_shared<RegionDao>(installDatabase());
    return slot.dao;
}

QString RegionDao::installDatabase()
{
    const QString stored = storedPath();
    const QFileInfo storedInfo(stored);
    if (storedInfo.exists() && storedInfo.size() > kMinimumStoredSize)
        return stored;
    if (copyResourceTo(stored))
        return stored;
    return QFileInfo::exists(stored) ? stored : QString();
}

bool RegionDao::doUpdateDb(int oldVersion)
{
    const QString stored = storedPath();
    if (oldVersion > kLastVersionToReplace || !QFileInfo::exists(stored))
        return true;
    const auto shared = existingShared();
    if (!shared || !shared->m_queue || shared->m_queue->path() != stored)
        return replaceStoredCopy(stored);
    // The open connection would go on reading the removed file: the file is swapped with the
    // connection closed, inside the queue, and the next statement opens the new one.
    bool replaced = false;
    shared->m_queue->inDatabase([&](DbConnection& db) {
        db.close();
        replaced = replaceStoredCopy(stored);
    });
    return replaced;
}

RegionDao::RegionDao(const QString& databasePath)
{
    if (!databasePath.isEmpty())
        m_queue = DbQueue::databaseQueueWithPath(databasePath);
    if (!m_queue) {
        LOG_ERROR("region database: cannot open %@", databasePath);
        return;
    }
    m_queue->setMaxBusyRetryTimeInterval(kBusyRetry);
}

RegionDao::~RegionDao() = default;

QList<QNSectionDataModel> RegionDao::getProvinceData() const
{
    return regions(kSelectRegions + QStringLiteral("WHERE level = ?"), {kProvince});
}

// The prefixes are bound values, their own wildcards escaped, never written into the SQL text.
QList<QNSectionDataModel> RegionDao::getCityDataWithCode(const QString& provinceCode) const
{
    if (provinceCode.size() < 2)
        return {};
    return regions(kSelectRegions + QStringLiteral("WHERE level = ? AND code LIKE ? || '%' ESCAPE '\\'"),
                   {kCity, sqllike::escaped(QStringView(provinceCode).left(2))});
}

QList<QNSectionDataModel> RegionDao::getRegionDataWithCode(const QString& cityCode) const
{
    if (cityCode.size() < 4)
        return {};
    return regions(kSelectRegions + QStringLiteral("WHERE level = ? AND code LIKE ? || '%' ESCAPE '\\'"),
                   {kDistrict, sqllike::escaped(QStringView(cityCode).left(4))});
}

QString RegionDao::getFullSectionNameWithCode(const QVariant& code) const
{
    const auto text = textOf(code);
    if (!text || text->size() < 2)
        return {};
    const QString province = text->left(2) + QStringLiteral("0000");
    if (text->size() < 4)
        return displayNames({{province, kProvince}});
    const QString district = text->size() < 6 ? QString(*text + QStringLiteral("00")).left(6) : *text;
    return displayNames({{province, kProvince}, {district.left(4) + QStringLiteral("00"), kCity}, {district, kDistrict}});
}

QString RegionDao::getCorrespondingOneResultWithCode(const QString& code, qint32 level) const
{
    return displayNames({{code, level}});
}

QString RegionDao::displayNames(const QList<std::pair<QString, qint32>>& regions) const
{
    QString joined;
    if (!m_queue)
        return joined;
    // One trip to the queue for the three levels of a place name: a list row names one per cell.
    m_queue->inDatabase([&](DbConnection& db) {
        for (const auto& [code, level] : regions) {
            const QStringList names = rowsOf<QString>(db, kSelectDisplayName, {level, code}, displayNameOf);
            if (!names.isEmpty())
                joined += names.first();
        }
    });
    return joined;
}

QList<SchoolModel> RegionDao::getAllAcademyDatas() const
{
    return schools(QStringLiteral("SELECT UNITCODE, UNITNAME FROM university_college"), {});
}

std::optional<QString> RegionDao::getAcademyNameWithCode(const QVariant& code) const
{
    const auto text = textOf(code);
    if (!text)
        return QString();
    const auto names = texts(QStringLiteral("SELECT UNITNAME FROM university_college WHERE UNITCODE = ?"), {*text});
    if (names.isEmpty())
        return std::nullopt;
    return names.last();
}

QList<SchoolModel> RegionDao::getHighSchoolResultWithInputString(const QString& text) const
{
    const QString typed = trimmedOfSpacesAndTabs(text);
    if (typed.isEmpty())
        return {};
    return schools(QStringLiteral("SELECT school_code, school_name FROM school_items WHERE school_name LIKE ? ESCAPE '/'"),
                   {sqllike::containing(typed, kSchoolEscape)});
}

QString RegionDao::getHighSchoolNameWithCode(const QVariant& code) const
{
    const auto text = textOf(code);
    if (!text)
        return {};
    const auto names = texts(QStringLiteral("SELECT school_name FROM school_items WHERE school_code = ?"), {*text});
    return names.isEmpty() ? QString() : names.last();
}

QString RegionDao::getHighSchoolCodeWithName(const QVariant& name) const
{
    const auto text = textOf(name);
    if (!text)
        return {};
    const auto codes = texts(QStringLiteral("SELECT school_code FROM school_items WHERE school_name = ? LIMIT 1"), {*text});
    return codes.isEmpty() ? QString() : codes.first();
}

QStringList RegionDao::getSchoolStudentAllGrade() const
{
    qint64 year = 0;
    const QString plist = platform::Bundle::mainBundle().pathForResource(kCurrentYearName);
    if (!plist.isEmpty()) {
        const auto read = platform::PropertyList::readFile(plist);
        if (read)
            year = read.value().toMap().value(QStringLiteral("current_year")).toLongLong();
        else
            LOG_ERROR("region database: %@ unreadable: %@", kCurrentYearName, read.error().localizedDescription());
    }
    // The calendar year of today: a week-based year is a year ahead in the last days of December.
    if (year <= 0)
        year = platform::Clock::shared().now().toLocalTime().date().year();
    QStringList years;
    for (int back = 0; back < 4; ++back)
        years << QString::number(year - back);
    return years;
}

void RegionDao::insertDatas() const
{
    const QString source = platform::Bundle::mainBundle().pathForResource(kSchoolSourceName);
    if (source.isEmpty() || !m_queue) {
        LOG_ERROR("region database: no %@ to import", kSchoolSourceName);
        return;
    }
    QList<SchoolModel> imported;
    {
        DbConnection sourceDb(source);
        if (!sourceDb.open(DbConnection::kOpenReadWrite)) {
            LOG_ERROR("region database: cannot open %@", kSchoolSourceName);
            return;
        }
        if (auto rows = sourceDb.executeQuery(QStringLiteral("SELECT * FROM school_items"))) {
            while (rows.value().next())
                imported << SchoolModel::initWithCode(rows.value().text(0), rows.value().text(1));
        }
    }
    const auto status = m_queue->inTransaction([&](DbConnection& db, bool& rollback) {
        for (const auto& school : imported) {
            if (!db.executeUpdate(QStringLiteral("INSERT INTO school_items (school_code, school_name) VALUES (?, ?)"),
                                  {school.code, school.name})) {
                rollback = true;
                return;
            }
        }
    });
    if (!status)
        LOG_ERROR("region database: the school import failed: %@", status.error().localizedDescription());
}

QList<QNSectionDataModel> RegionDao::regions(const QString& sql, const QVariantList& values) const
{
    return readRows<QNSectionDataModel>(m_queue.get(), sql, values, [](const DbResultSet& row) {
        return QNSectionDataModel::initWithCode(row.text(0), qint32(row.int64(1)), row.text(2) + row.text(3));
    });
}

QList<SchoolModel> RegionDao::schools(const QString& sql, const QVariantList& values) const
{
    return readRows<SchoolModel>(m_queue.get(), sql, values,
                                 [](const DbResultSet& row) { return SchoolModel::initWithCode(row.text(0), row.text(1)); });
}

QStringList RegionDao::texts(const QString& sql, const QVariantList& values) const
{
    return readRows<QString>(m_queue.get(), sql, values, [](const DbResultSet& row) { return row.text(0); });
}
