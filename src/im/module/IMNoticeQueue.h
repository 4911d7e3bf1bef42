#pragma once

#include "platform/DispatchQueue.h"

namespace im {

// The serial queue "IMService.notices" on which the IM handlers turn notices into stored rows
// (group notice rows, system messages). Building those texts looks users and groups up,
// which may wait for a server: done here, the wait never holds the IM link (its packets and
// heartbeat). One serial queue keeps the rows in the order their packets came.
const platform::DispatchQueuePtr& imNoticeQueue();

} // namespace im
