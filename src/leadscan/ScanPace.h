#pragma once

// The scan's turns of the message loop. A turn lays out and repaints what
// changed (the lead list above all, whose layout grows with its rows), which
// costs far more than scanning a small file or taking an address. At the
// scan's yield points the loop gets its turn when it has waited one frame
// of the screen (16 ms) since the last one, so the window answers as fast as
// a person can tell while the scan is not held up by repainting.
namespace ScanPace
{
void Yield();
} // namespace ScanPace
