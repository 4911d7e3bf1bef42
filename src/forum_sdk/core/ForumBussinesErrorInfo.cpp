#include "forum_sdk/core/ForumBussinesErrorInfo.h"

const QString ForumNetErrorDomain = QStringLiteral("com.tovane.forum.ForumNetErrorDomain");
const QString ForumNetErrorResponseKey = QStringLiteral("com.tovane.forum.ForumNetErrorResponseKey");
