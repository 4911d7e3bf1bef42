#pragma once
#include "pch_core.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
