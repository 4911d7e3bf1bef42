#pragma once

#include "weibo/db/DraftObject.h"

#include "platform/DispatchQueue.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The logged-in user's drafts: the list in memory (newest first, once loaded), the draft table
// (WeiboDao) and the pictures saved as JPEG files in Documents/cache/<uid>/img.
//
// Main thread only. Store writes and the load run on one serial queue of the manager's, so they
// reach the table in call order (a delete by key, then an add under that key, leaves the new
// row); each captures the current user's database queue when it is called. A load installs its
// list on the main thread before its completion runs; a load that a clear overtook installs
// nothing.
class WeiboDraftManager {
public:
    static constexpr int kJpegQuality = 20; // a compression quality of 0.2

    static WeiboDraftManager& shareInstance();

    // Names the images' files, puts the draft first in the list (when one is loaded), then, on
    // the store queue, writes the files and stores the row. A picture that cannot be written
    // leaves the draft's list (on the main thread, after the write).
    void addWeiboDraft(const QString& content, const QVariantMap& atUser, const QList<QImage>& images,
                       const QString& postTime, qint64 has3dPicture);
    // The first listed draft with that time key becomes invisible (in memory only).
    void hideWeiboDraft(const QString& time);
    // The deletes take the draft by value: it may be the listed one they remove.
    // Removes the listed draft with the same time key, then its row and its picture files (its
    // own, else those of the listed draft it stands for: a draft the editor rebuilt has none).
    void deleteWeiboDraft(DraftObjectPtr draft);
    // Removes the first listed draft with that draft's time key and its row; the files stay.
    void deleteWeiboDraftByDraftObjectPostTime(DraftObjectPtr draft);
    // The visible drafts, in list order; empty before a load. Runs the completion at once.
    void getAllWeiboDraft(const std::function<void(const QList<DraftObjectPtr>&)>& completion) const;
    // True when no draft is visible: at once with a list, else after loading it (main thread).
    void isWeiboDraftEmptyComplete(std::function<void(bool empty)> completion);
    // Forgets the list; the next question loads it again.
    void clearAllWeiboDraft();

    // Saves each image as a JPEG under a free name "<seconds>+<index>.jpg" (a taken name gets
    // "-<n>" before ".jpg") and answers the paths in picture order; a picture that cannot be
    // written is left out.
    QStringList addImageFiles(const QList<QImage>& images);
    // The full path of a picture file of the logged-in user, its folder created.
    static QString getWeiboDraftPath(const QString& fileName);

    const std::optional<QList<DraftObjectPtr>>& arrWeiboDraft() const { return m_drafts; }
    void setArrWeiboDraft(std::optional<QList<DraftObjectPtr>> drafts) { m_drafts = std::move(drafts); }

    // Runs after every store write and load queued so far (tests, logout).
    void waitForStoreWrites() const;

private:
    WeiboDraftManager();

    // Free names "<seconds>+<index>.jpg" for pictures about to be written, held until released
    // so a draft added before the last one's files exist does not take their names.
    QStringList reserveImagePaths(qsizetype count);
    // Called once the files are written (or have failed); any thread.
    void releaseImagePaths(const QStringList& paths);

    std::optional<QList<DraftObjectPtr>> m_drafts;
    // Bumped by each clear, so a load started before it installs nothing.
    quint64 m_generation = 0;
    std::mutex m_pendingMutex;
    QSet<QString> m_pendingPaths; // guarded by m_pendingMutex
    const platform::DispatchQueuePtr m_storeQueue;
};
