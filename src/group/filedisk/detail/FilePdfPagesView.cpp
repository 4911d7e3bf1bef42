#include "group/filedisk/detail/FilePdfPagesView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <cmath>

namespace filedisk_detail {

namespace {

constexpr qreal kPageGap = 8;
constexpr qreal kPixelsPerPoint = 2;

} // namespace

FilePdfPagesView::FilePdfPagesView(const QRectF& frame) : UIScrollView(frame)
{
    setBackgroundColor(QColor(128, 128, 128));
}

FilePdfPagesView::~FilePdfPagesView() = default;

bool FilePdfPagesView::load(const QString& path)
{
    const platform::Result<pdf_backend::Documents*> reader = pdfDocuments();
    if (!reader) {
        m_error = QStringLiteral("the PDF reader cannot be loaded: %1").arg(reader.error().localizedDescription());
        return false;
    }
    std::unique_ptr<pdf_backend::Document> document = reader.value()->makeDocument();
    if (!document->load(path)) {
        m_error = QStringLiteral("the file is not a readable PDF");
        return false;
    }
    m_error.clear();
    m_document = std::move(document);
    for (int page = 0; page < m_document->pageCount(); ++page) {
        auto* view = new UIImageView(QRectF());
        view->setBackgroundColor(Qt::white);
        addSubview(view);
        m_pages.append(view);
        m_rendered.append(false);
    }
    m_laidOutWidth = -1;
    setNeedsLayout();
    return true;
}

int FilePdfPagesView::pageCount() const
{
    return static_cast<int>(m_pages.size());
}

int FilePdfPagesView::renderedPageCount() const
{
    return static_cast<int>(std::count(m_rendered.cbegin(), m_rendered.cend(), true));
}

void FilePdfPagesView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    const qreal width = bounds().width();
    if (width != m_laidOutWidth) {
        m_laidOutWidth = width;
        qreal y = 0;
        for (int page = 0; page < m_pages.size(); ++page) {
            const QSizeF points = m_document->pagePointSize(page);
            const qreal height = points.width() > 0 ? width * points.height() / points.width() : width;
            if (m_pages.at(page))
                m_pages.at(page)->setFrame(QRectF(0, y, width, height));
            y += height + kPageGap;
        }
        setContentSize(QSizeF(width, std::max<qreal>(0, y - kPageGap)));
    }
    renderVisiblePages();
}

void FilePdfPagesView::contentOffsetDidChange()
{
    UIScrollView::contentOffsetDidChange();
    renderVisiblePages();
}

void FilePdfPagesView::renderVisiblePages()
{
    const QRectF shown = bounds();
    // One screen above and below stays drawn, so a page is ready before it scrolls in.
    const QRectF kept = shown.adjusted(0, -shown.height(), 0, shown.height());
    for (int page = 0; page < m_pages.size(); ++page) {
        UIImageView* view = m_pages.at(page);
        if (!view)
            continue;
        const bool wanted = view->frame().intersects(kept);
        if (wanted && !m_rendered.at(page)) {
            const QSize pixels(std::lround(view->frame().width() * kPixelsPerPoint),
                               std::lround(view->frame().height() * kPixelsPerPoint));
            if (pixels.isEmpty())
                continue;
            view->setImage(UIImage(m_document->render(page, pixels), kPixelsPerPoint));
            m_rendered[page] = true;
        } else if (!wanted && m_rendered.at(page)) {
            view->setImage(UIImage());
            m_rendered[page] = false;
        }
    }
}

} // namespace filedisk_detail
