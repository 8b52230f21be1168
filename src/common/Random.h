#pragma once
// The demo's one random source: the C library's generator, never seeded, so every
// run builds the same patterns. Values are brought into 0..32767.
int DemoRand();
