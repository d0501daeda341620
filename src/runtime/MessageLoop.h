#pragma once

// Processes the window messages that are waiting (timer ticks, clicks,
// repaints, socket and downloader events), then returns on the same thread.
// Whoever yields must expect any other handler to run meanwhile.
void YieldToMessageLoop();
