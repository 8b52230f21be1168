/*
 * Defines the single shared spectrum array, all zeros until something writes it.
 */
#include "common/Spectrum.h"

float Spectrum[kSpectrumValues];
