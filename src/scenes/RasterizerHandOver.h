#pragma once

// Hands what was drawn so far to the rasterizer and waits for what the call before handed
// over, so that the driver holds at most two batches of binned primitives. llvmpipe bins
// everything up to a flush before its threads rasterize it, and holds up to four such
// batches: the figures' wireframes held 45 to 60 MiB at the peak of the city and worker
// scenes. Waiting for each batch at once (glFinish) cost 1.5 times the frame; the pixels
// are the same either way.
void HandOverToRasterizer();
