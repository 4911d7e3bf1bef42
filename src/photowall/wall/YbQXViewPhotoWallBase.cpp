#include "photowall/wall/YbQXViewPhotoWallBase.h"

#include "photowall/wall/YbQXViewPhotoWallCell.h"

#include "uikit/UITapGestureRecognizer.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

#include <algorithm>

qreal YbQXViewPhotoWallBaseDelegate::viewPhotoWallBaseScrollLengthOfRemoveCellBuffer(YbQXViewPhotoWallBase* wall)
{
    return wall->bounds().height();
}

YbQXViewPhotoWallBase::YbQXViewPhotoWallBase(const QRectF& frame, int columnAmount, qreal columnInterval,
                                             qreal photoInterval, qreal photoMinHeight, const UIEdgeInsets& margin,
                                             int picLoaderAmount)
    : UIScrollView(frame)
    , m_columnAmount(std::max(1, columnAmount))
    , m_columnInterval(columnInterval)
    , m_photoInterval(photoInterval)
    , m_photoMinHeight(photoMinHeight)
    , m_margin(margin)
    , m_picLoaderAmount(std::max(1, picLoaderAmount))
    , m_columnHeights(m_columnAmount, margin.top)
{
    setAlwaysBounceVertical(true);
    addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer* tap) {
        if (tap->state() == UIGestureRecognizerState::Ended)
            selectCellAt(tap->locationInView(this));
    }));
}

YbQXViewPhotoWallBase::~YbQXViewPhotoWallBase()
{
    m_picLoader.stop();
    stopAllLoading();
}

qreal YbQXViewPhotoWallBase::cellWidth() const
{
    const qreal free = bounds().width() - m_margin.left - m_margin.right - (m_columnAmount - 1) * m_columnInterval;
    return free / m_columnAmount;
}

std::any YbQXViewPhotoWallBase::photoInfoAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_photos.size() ? m_photos[index] : std::any();
}

QList<YbQXViewPhotoWallCell*> YbQXViewPhotoWallBase::arrayPhotoWallCell() const
{
    QList<qsizetype> indexes = m_cellsOnWall.keys();
    std::sort(indexes.begin(), indexes.end());
    QList<YbQXViewPhotoWallCell*> cells;
    for (qsizetype index : indexes)
        cells.append(m_cellsOnWall.value(index));
    return cells;
}

void YbQXViewPhotoWallBase::longestColumnHeight(qreal* height, int* index) const
{
    const auto longest = std::max_element(m_columnHeights.begin(), m_columnHeights.end());
    if (height)
        *height = *longest;
    if (index)
        *index = int(longest - m_columnHeights.begin());
}

void YbQXViewPhotoWallBase::reloadPhotos(bool dropPhotos)
{
    m_picLoader.stop();
    stopAllLoading();
    for (YbQXViewPhotoWallCell* cell : m_cellsOnWall)
        enqueue(cell);
    m_cellsOnWall.clear();
    m_frames.clear();
    m_columnHeights.fill(m_margin.top);
    if (dropPhotos)
        m_photos.clear();
    ++m_generation;
    m_requestingMore = false;
    m_noMorePhotos = false;
    setContentOffset(minimumContentOffset());
    layOutNewPhotos();
}

void YbQXViewPhotoWallBase::reloadPhotosWithArrayPhotoInfo(const QList<std::any>& photos)
{
    m_photos = photos;
    reloadPhotos(false);
}

void YbQXViewPhotoWallBase::layOutNewPhotos()
{
    if (!m_delegate)
        return;
    const qreal width = cellWidth();
    while (m_frames.size() < m_photos.size() && m_delegate) {
        const qsizetype index = m_frames.size();
        const auto shortest = std::min_element(m_columnHeights.begin(), m_columnHeights.end());
        const int column = int(shortest - m_columnHeights.begin());
        YbQXViewPhotoWallCell* cell = dequeueCellForIndex(index);
        if (!cell)
            return;
        placeCell(index, QRectF(m_margin.left + column * (width + m_columnInterval), *shortest, width, 0), cell);
        const QRectF frame = cell->frame();
        m_frames.append(frame);
        *shortest += frame.height() + m_photoInterval;
        if (isKept(frame))
            m_cellsOnWall.insert(index, cell);
        else
            enqueue(cell);
    }
    updateContentSize();
    startPicLoader();
    askForMorePhotosWhenAtEnd();
}

void YbQXViewPhotoWallBase::placeCell(qsizetype index, const QRectF& frame, YbQXViewPhotoWallCell* cell)
{
    m_delegate->createWallCellDataAtIndex(this, index);
    m_delegate->resetWallCell(this, cell, index);
    cell->setPhotoIndex(index);
    cell->setFrame(frame);
    cell->drawPhotoWallCell();
    QRectF drawn = cell->frame();
    drawn.setHeight(std::max(drawn.height(), m_photoMinHeight));
    cell->setFrame(drawn);
    cell->setHidden(false);
    if (!m_delegate->necessaryLoadPhotoAtIndex(this, index))
        cell->setImageOfPhotoWallCellToDefault();
}

YbQXViewPhotoWallCell* YbQXViewPhotoWallBase::dequeueCellForIndex(qsizetype index)
{
    const QString identifier = m_delegate->identifierForReusableCellAtIndex(this, index);
    auto queued = m_reuseQueue.find(identifier);
    if (queued != m_reuseQueue.end() && !queued->isEmpty())
        return queued->takeLast();
    YbQXViewPhotoWallCell* cell = m_delegate->createWallCellForIndex(this, index);
    if (cell)
        addContentSubview(cell);
    return cell;
}

void YbQXViewPhotoWallBase::enqueue(YbQXViewPhotoWallCell* cell)
{
    stopLoading(cell);
    cell->clearImageOfPhotoWallCell();
    cell->setHidden(true);
    cell->setPhotoIndex(-1);
    m_reuseQueue[cell->reuseIdentifier()].append(cell);
}

bool YbQXViewPhotoWallBase::isKept(const QRectF& frame) const
{
    const qreal buffer = m_delegate ? m_delegate->viewPhotoWallBaseScrollLengthOfRemoveCellBuffer(
                                          const_cast<YbQXViewPhotoWallBase*>(this))
                                    : 0;
    const qreal top = contentOffset().y() - buffer;
    const qreal bottom = contentOffset().y() + bounds().height() + buffer;
    return frame.bottom() >= top && frame.top() <= bottom;
}

void YbQXViewPhotoWallBase::contentOffsetDidChange()
{
    UIScrollView::contentOffsetDidChange();
    updateCellsOnWall();
}

void YbQXViewPhotoWallBase::updateCellsOnWall()
{
    if (!m_delegate)
        return;
    for (auto it = m_cellsOnWall.begin(); it != m_cellsOnWall.end();) {
        if (isKept(m_frames.value(it.key()))) {
            ++it;
            continue;
        }
        enqueue(it.value());
        it = m_cellsOnWall.erase(it);
    }
    for (qsizetype index = 0; index < m_frames.size() && m_delegate; ++index) {
        const QRectF frame = m_frames[index];
        if (m_cellsOnWall.contains(index) || !isKept(frame))
            continue;
        YbQXViewPhotoWallCell* cell = dequeueCellForIndex(index);
        if (!cell)
            return;
        placeCell(index, QRectF(frame.topLeft(), QSizeF(frame.width(), 0)), cell);
        cell->setFrame(frame);
        m_cellsOnWall.insert(index, cell);
    }
    startPicLoader();
    askForMorePhotosWhenAtEnd();
}

void YbQXViewPhotoWallBase::askForMorePhotosWhenAtEnd()
{
    if (!m_delegate || m_requestingMore || m_noMorePhotos || m_frames.size() < m_photos.size())
        return;
    const qreal shortest = *std::min_element(m_columnHeights.begin(), m_columnHeights.end());
    const bool atEnd = m_photos.isEmpty() || isKept(QRectF(0, shortest, 1, 0));
    if (!atEnd || !m_delegate->viewPhotoWallBaseShouldTriggerRequestMorePhoto(this))
        return;
    m_requestingMore = true;
    QPointer<YbQXViewPhotoWallBase> self(this);
    const quint64 generation = m_generation;
    m_delegate->triggerRequestMorePhotoWithCompletion(this, [self, generation](const QList<std::any>& photos) {
        if (self && self->m_generation == generation && self->m_requestingMore)
            self->appendPhotos(photos);
    });
}

void YbQXViewPhotoWallBase::appendPhotos(const QList<std::any>& photos)
{
    m_requestingMore = false;
    m_noMorePhotos = photos.isEmpty();
    m_photos.append(photos);
    layOutNewPhotos();
}

void YbQXViewPhotoWallBase::updateContentSize()
{
    qreal longest = 0;
    longestColumnHeight(&longest, nullptr);
    setContentSize(QSizeF(bounds().width(), longest + m_margin.bottom));
}

void YbQXViewPhotoWallBase::selectCellAt(const QPointF& point)
{
    for (auto it = m_cellsOnWall.cbegin(); it != m_cellsOnWall.cend(); ++it) {
        if (m_frames.value(it.key()).contains(point)) {
            if (m_delegate)
                m_delegate->didSelectWallCellAtIndex(this, it.key());
            return;
        }
    }
}

void YbQXViewPhotoWallBase::startPicLoader()
{
    if (m_picLoader.isActive() || m_cellsOnWall.isEmpty())
        return;
    QPointer<YbQXViewPhotoWallBase> self(this);
    m_picLoader.start(platform::DispatchQueue::main(), kPicLoaderInterval, true, [self] {
        if (self)
            self->loadNextPictures();
    });
}

void YbQXViewPhotoWallBase::loadNextPictures()
{
    bool waiting = false;
    for (YbQXViewPhotoWallCell* cell : arrayPhotoWallCell()) {
        if (m_asked.contains(cell) || cell->isLoadedThatImageOfPhotoWallCell()
            || !(m_delegate && m_delegate->necessaryLoadPhotoAtIndex(this, cell->photoIndex())))
            continue;
        if (m_loading.size() >= m_picLoaderAmount) {
            waiting = true;
            break;
        }
        m_loading.insert(cell);
        m_asked.insert(cell);
        QPointer<YbQXViewPhotoWallBase> self(this);
        cell->startLoadImageOfPhotoWallCellWithCompletion(
            [self](YbQXViewPhotoWallCell* loaded, const std::optional<platform::Error>& /*error*/) {
                // A failed picture keeps its placeholder; the card is not asked again until it
                // comes back onto the wall.
                if (self)
                    self->m_loading.remove(loaded);
            });
    }
    if (!waiting && m_loading.isEmpty())
        m_picLoader.stop();
}

void YbQXViewPhotoWallBase::stopLoading(YbQXViewPhotoWallCell* cell)
{
    m_asked.remove(cell);
    if (m_loading.remove(cell))
        cell->stopLoadingImageOfPhotoWallCell();
}

void YbQXViewPhotoWallBase::stopAllLoading()
{
    m_asked.clear();
    const QSet<YbQXViewPhotoWallCell*> loading = std::exchange(m_loading, {});
    for (YbQXViewPhotoWallCell* cell : loading)
        cell->stopLoadingImageOfPhotoWallCell();
}
