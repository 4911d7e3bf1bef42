#pragma once

#include "platform/Result.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QtPlugin>

#include <memory>

// The group files' PDF reader as the preview's pages use it. Qt PDF, with the JPEG 2000 decoder
// and the OpenMP runtime it brings, maps and relocates megabytes when it loads, which a start
// never needs (only a group file's preview shows a PDF); so it sits in a plugin (src/group/pdf)
// that `pdfDocuments()` loads when the first document is opened. The plugin links only Qt. Main
// thread.
namespace pdf_backend {

// One document; rendering runs no script the document may carry.
class Document {
public:
    virtual ~Document() = default;

    // False when the file cannot be read as a PDF.
    virtual bool load(const QString& path) = 0;
    virtual int pageCount() const = 0;
    // The page's size in points (empty for a page out of range).
    virtual QSizeF pagePointSize(int page) const = 0;
    // The page drawn into that many pixels (null for a page out of range).
    virtual QImage render(int page, const QSize& pixels) = 0;
};

class Documents {
public:
    virtual ~Documents() = default;

    virtual std::unique_ptr<Document> makeDocument() = 0;
};

} // namespace pdf_backend

// The reader, its plugin loaded on the first call and kept; when the plugin cannot be loaded, an
// error naming every place looked in (asked again, it is looked for again).
platform::Result<pdf_backend::Documents*> pdfDocuments();

#define TovanePdfDocuments_iid "org.tovane.group.PdfDocuments/1"
Q_DECLARE_INTERFACE(pdf_backend::Documents, TovanePdfDocuments_iid)
