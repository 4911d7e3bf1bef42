#pragma once

#include "group/filedisk/detail/PdfDocuments.h"

#include <QObject>

// The PDF reader on Qt PDF (QPdfDocument). Made once, by the plugin loader, on the main thread.
class PdfDocumentsPlugin final : public QObject, public pdf_backend::Documents {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TovanePdfDocuments_iid)
    Q_INTERFACES(pdf_backend::Documents)

public:
    std::unique_ptr<pdf_backend::Document> makeDocument() override;
};
