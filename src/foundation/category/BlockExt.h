#pragma once

#include <functional>

// Runs the block after the delay (seconds) on the queue of the calling thread (the main queue
// when the caller belongs to none), through the shared clock.
void performBlockAfterDelay(std::function<void()> block, double seconds);

// Runs the block.
void fireBlock(const std::function<void()>& block);
