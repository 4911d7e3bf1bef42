#pragma once

#include "message/content/MessageContentLife.h"

#include <QVariantMap>

// A team the user applied to create was approved or refused; read from the JSON body.
class MessageContentTeamCreate : public MessageContentLife {
public:
    // "id", "name", "avatar" (an image-service file id), "approval_action" (1 approved) and
    // "approval_info"; the time stays 0.
    explicit MessageContentTeamCreate(const QVariantMap& body);

    QString detailString() const override;

    // The reviewer's remark: the reason of a refusal.
    QString approvalInfo;
    bool success = false;
};
