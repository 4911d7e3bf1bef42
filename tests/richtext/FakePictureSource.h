#pragma once

#include "richtext/STPictureSource.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QStringList>

// Serves smileys of chosen sizes and picture files from the test's own folder, and records
// which of the cache's readers a picture went through.
class FakePictureSource : public STPictureSource {
public:
    static QImage solid(QSize size, QColor color)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        return image;
    }

    // An animated GIF (a shipped smiley) padded after its end to exactly `bytes` bytes; an
    // empty file for 0.
    static QString writeGifOfSize(const QString& path, qint64 bytes)
    {
        QFile::remove(path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        if (bytes > 0) {
            QFile gif(QStringLiteral(TOVANE_SOURCE_DIR "/resources/smiley/smiley001.gif"));
            EXPECT_TRUE(gif.open(QIODevice::ReadOnly));
            QByteArray data = gif.readAll();
            EXPECT_LE(data.size(), bytes);
            data.append(QByteArray(bytes - data.size(), '\0'));
            file.write(data);
        }
        file.close();
        EXPECT_EQ(QFileInfo(path).size(), bytes);
        return path;
    }

    AnimatedImage faceImageCache(const QString& smileyId) override
    {
        return faces.contains(smileyId) ? faces.value(smileyId) : AnimatedImage();
    }
    QString pictureFilePathByKey(const QString& key) override { return files.value(key); }
    QString pictureThumbFilePathByKey(const QString& key) override { return thumbs.value(key); }
    AnimatedImage defaultImage() override { return AnimatedImage::fromFrame(placeholder); }
    AnimatedImage defaultGifImage() override { return AnimatedImage::fromFrame(placeholder); }
    AnimatedImage imageCache(const QString& key, const QString& path) override
    {
        reads.append(QStringLiteral("still:") + key);
        return STPictureSource::imageCache(key, path);
    }
    AnimatedImage gifImageCache(const QString& key, const QString& path) override
    {
        reads.append(QStringLiteral("animated:") + key);
        return STPictureSource::gifImageCache(key, path);
    }
    AnimatedImage gifStaticImageCache(const QString& key, const QString& path) override
    {
        reads.append(QStringLiteral("firstFrame:") + key);
        return STPictureSource::gifStaticImageCache(key, path);
    }

    QHash<QString, AnimatedImage> faces;
    QHash<QString, QString> files;
    QHash<QString, QString> thumbs;
    QImage placeholder = solid({60, 60}, QColor(0xcc, 0xcc, 0xcc));
    QStringList reads;
};
