/*
 * Storage for the spectrum values that main refreshes before drawing each frame.
 */
#include "runtime/Spectrum.h"

float Spectrum[kSpectrumValues];
