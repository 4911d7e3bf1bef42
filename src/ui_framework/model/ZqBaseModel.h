#pragma once

#include "foundation_sdk/model/ZEBModel.h"

#include <QString>
#include <QtGlobal>

// The base of the application's JSON models. Models are built by the JSON mapper
// (ZEBModelClass::of<T>(), ZEBJSONAdapter): members a reply lacks, and nulls, keep the values
// they were constructed with, and reply members the model does not name are ignored, so a
// reply with more or fewer members than the model still parses. Ids are read as 64-bit
// integers (quint64 members), never through a double.
class ZqBaseModel : public ZEBModel {
public:
    ~ZqBaseModel() override;

    // The download URL of the full-size picture with that file id on the unified image service;
    // a null text for file id 0, which stands for no picture.
    static QString fileId2Url(quint64 fileId);
};
