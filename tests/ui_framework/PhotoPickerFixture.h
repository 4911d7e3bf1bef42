#pragma once

// The multiple-photo picker's tests: a folder photo library of fixture photos, the shared
// selection released after each test, and a finger swept through points of the window.
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"

#include "testsupport/TempDir.h"

#include <QDir>
#include <QFile>
#include <QLineF>

#include <chrono>

namespace uiframeworktest {

class PhotoPickerTest : public UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        ZqAssetsLibrary::setLibraryFolder(library.path());
        ZqAssetsLibrary::setAccessDenied(false);
    }
    void TearDown() override
    {
        ZqSelectedAssetsManager::destroyInstance();
        UiFrameworkTest::TearDown();
    }

    QString albumFolder(const QString& album) const { return library.path() + QLatin1Char('/') + album; }
    ZqAssetsGroup album(const QString& name) const { return ZqAssetsGroup{name, albumFolder(name)}; }

    // Copies a fixture photo into the album under `name` (once) and answers its asset as a fresh
    // listing hands it out.
    ZqAsset photo(const QString& name, const QString& albumName = QStringLiteral("Trip"),
                  const QString& fixture = QStringLiteral("photo_640x640.jpg"))
    {
        QDir().mkpath(albumFolder(albumName));
        const QString path = albumFolder(albumName) + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::exists(path) || QFile::copy(fixturePath(fixture), path));
        for (const ZqAsset& asset : album(albumName).assets())
            if (asset.url.fileName() == name)
                return asset;
        ADD_FAILURE() << "no asset for " << name.toStdString();
        return {};
    }
    // `count` photos named 00.jpg, 01.jpg, ... oldest first, in the album; the fixtures in turn
    // when given, so neighbouring photos differ.
    QList<ZqAsset> photos(int count, const QString& albumName = QStringLiteral("Trip"), const QStringList& fixtures = {})
    {
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            photo(name, albumName, fixtures.isEmpty() ? QStringLiteral("photo_640x640.jpg") : fixtures[i % fixtures.size()]);
            QFile file(albumFolder(albumName) + QLatin1Char('/') + name);
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(i - count), QFileDevice::FileModificationTime));
        }
        return album(albumName).assets();
    }

    // A finger from the first point through the others, a few points a move, the clock moving
    // between moves so a pan has its speed; `midway` runs before the finger lifts.
    void sweep(const QList<QPointF>& points, const std::function<void()>& midway = {})
    {
        using namespace std::chrono_literals;
        QPointF finger = points.first();
        uikittest::touchDown(finger);
        for (qsizetype i = 1; i < points.size(); ++i) {
            const QPointF from = finger;
            const int steps = std::max(1, int(QLineF(from, points[i]).length() / 6));
            for (int step = 1; step <= steps; ++step) {
                finger = from + (points[i] - from) * (qreal(step) / steps);
                uikittest::touchMove(finger);
                advance(16ms);
            }
        }
        if (midway)
            midway();
        uikittest::touchUp(finger);
        advance(16ms);
    }

    testsupport::TempDir library;
};

} // namespace uiframeworktest
