#include "ui_framework/model/ZqBaseModel.h"

#include "ui_framework/model/ImageFileURLService.h"

ZqBaseModel::~ZqBaseModel() = default;

QString ZqBaseModel::fileId2Url(quint64 fileId)
{
    if (fileId == 0)
        return {};
    return ImageFileURLService::instance().originalImageFullURLWithFileId(QString::number(fileId));
}
