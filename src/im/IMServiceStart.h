#pragma once

// Where the program's entry point starts the IM service, before the user interface exists:
// creates the service (its queue "IMService.queue") and queues the lookup of the IM server.
// Returns at once. Until the IM connection is built it makes the service's queue only.
void prepareIMService();
