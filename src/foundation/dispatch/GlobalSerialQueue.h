#pragma once

#include "platform/DispatchQueue.h"

// The process-wide serial queue "global_serial_queue": made first thing by the program's entry
// point and kept for the process. Chat sends, resends, conversation-row saves and list builders
// queue their serial background work on it.
platform::DispatchQueuePtr global_serial_queue();
