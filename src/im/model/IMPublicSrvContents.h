#pragma once

#include "im/model/IMReceivedPacket.h"

#include <QList>
#include <QStringList>

namespace im {

// The contents of public-service messages, filled from the XML text of IMPublicSrvN2CMsgDesc
// by the public-service message reader; the packet parser never makes them. `time` is the
// message's time as the XML gives it.

// Type 1: the text pieces in display order.
struct IMGroupN2CPSPMsgText : IMGroupN2CMsgContent {
    QStringList spanText;
    IMText time;
};

// Type 2.
struct IMGroupN2CPSPMsgImg : IMGroupN2CMsgContent {
    IMText picSrc;
    IMText picAlt;
    IMText time;
};

// Type 3.
struct IMGroupN2CPSPMsgAudio : IMGroupN2CMsgContent {
    IMText audioArc;
    IMText dura;
    IMText time;
};

// Type 4.
struct IMGroupN2CPSPMsgVideo : IMGroupN2CMsgContent {
    IMText videoSrc;
    IMText dura;
    IMText img;
    IMText time;
};

// Type 7.
struct IMGroupN2CPSPMsgMultimedia : IMGroupN2CMsgContent {
    IMText href;
    IMText title;
    IMText src;
    IMText dura;
    IMText img;
    IMText summary;
};

// One article of a multi-article message.
struct IMGroupN2CPSPMsgContentsDesc {
    IMText href;
    quint64 time = 0;
    IMText title;
    IMText src;
    IMText summary;
};

// Type 5.
struct IMGroupN2CPSPMsgContents : IMGroupN2CMsgContent {
    QList<IMGroupN2CPSPMsgContentsDesc> items;
};

// Type 8: the kind of change the account announces.
struct IMGroupN2CPSPMsgNotification : IMGroupN2CMsgContent {
    quint64 changeTpye = 0;
};

} // namespace im
