#pragma once

#include <QString>
#include <QtGlobal>

// A topic id with a text kept for it.
struct WeiboDaoObject {
    quint64 tid = 0;
    QString content;

    static WeiboDaoObject initWithTid(quint64 tid, const QString& content) { return {tid, content}; }
};
