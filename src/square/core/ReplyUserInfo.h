#pragma once

#include "foundation_sdk/model/ZEBModel.h"

#include <QString>

#include <QtGlobal>

// A user named inside a comment, reply or praise.
struct ReplyUserInfo : ZEBModel {
    ~ReplyUserInfo() override; // out of line: the vtable lives in this library

    quint64 uid = 0;
    QString username;
    quint64 sysavatar = 0; // the number of the user's system avatar
};
