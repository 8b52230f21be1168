#pragma once
#include <vector>

namespace music {

// Offline peak limiter: the gain never lets a sample pass `ceiling`, dips smoothly
// ahead of each peak (attack) and recovers slowly after it (release).
float Limit(std::vector<float>& left, std::vector<float>& right, float ceiling,
            double attackSeconds, double releaseSeconds);

}  // namespace music
