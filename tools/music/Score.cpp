// The composition: A minor, about 129 BPM, one section per scene of the picture.
#include "Score.h"

#include "Dsp.h"
#include "Parts.h"
#include "common/CueSheet.h"

namespace music {

// Pairs of seconds and beats, with time zero at beat 2. The sections below place their notes by
// beat, so moving a cue in time stretches the music around it, but changing a beat number here
// also means changing the literals in the matching section.
TempoMap SongTempo() {
  // Scene changes and the disc scene's cage flips, pinned to beats (bars of four
  // start on multiples of 4 until the city; the worker section starts on beat 79).
  using namespace Cue;
  return TempoMap({{0.0, 2.0},
                   {kTitleFrom, 16.0},
                   {kDiscFrom, 20.5},
                   {kDiscFlips[0], 23.25},
                   {kDiscFlips[1], 32.0},
                   {kDiscFlips[2], 36.0},
                   {kDiscFlips[3], 40.0},
                   {kDiscFlips[4], 44.0},
                   {kDiscFlips[5], 48.0},
                   {kDiscFlips[6], 51.75},
                   {kCityFrom, 56.0},
                   {kWorkerFrom, 79.0},
                   {kWorkerBurst, 102.0},
                   {kPointsFrom, 112.0},
                   {kCubeFrom, 144.0},
                   {kExplosionFrom, 176.0},
                   {kLoveFrom, 212.0},
                   {kEndFrom, 224.0},
                   {kCredits, 254.0}});
}

namespace {

// The first number is the bass root, the rest the voicing: kAm is A1 under A3, C4 and E4. All the
// voicings lie between MIDI 55 and 71, so the pads change chord by small steps without jumping in
// register.
const Chord kAm{33, {57, 60, 64}};
const Chord kAm9{33, {57, 60, 64, 71}};
const Chord kF{29, {57, 60, 65}};
const Chord kFmaj7{29, {57, 60, 64, 65}};
const Chord kC{36, {55, 60, 64}};
const Chord kG{31, {55, 59, 62}};
const Chord kDm{38, {57, 62, 65}};
const Chord kDm7{38, {57, 60, 62, 65}};
const Chord kE{40, {56, 59, 64}};
const Chord kEm{40, {55, 59, 64}};
const Chord kEm7{40, {55, 59, 62, 64}};

// Main theme over Am F C G, and its answer.
const char* kThemeA =
    "A4:.75 C5:.75 E5:1 D5:.5 C5:.5 D5:.5  F5:.75 E5:.75 C5:1 A4:1.5  "
    "G4:.75 C5:.75 E5:1 G5:.75 E5:.75  D5:1.5 B4:.5 D5:1 -:1";
// Sixteen beats, like kThemeA, so CreatureExplosion can start it at 192, straight after the theme
// at 176.
const char* kThemeAnswer =
    "E5:.75 A5:.75 G5:1 E5:.5 D5:.5 C5:.5  C5:.75 D5:.75 E5:1 F5:1 -:.5  "
    "E5:.75 G5:.75 C6:1 B5:.5 G5:.5 E5:.5  D5:1.5 E5:.5 B4:2";
// Second theme over F G Em Am.
const char* kThemeB =
    "A5:.5 G5:.5 F5:.5 E5:.5 F5:1 C5:1  D5:.5 E5:.5 G5:1 B5:1 A5:.5 G5:.5  "
    "G5:1.5 E5:.5 B4:1 E5:1  A5:2.5 -:1.5";
// Quiet melody over Fmaj7 Em7 Dm7 E.
const char* kLoveTheme = "E5:2 C5:1 A4:1  B4:2 D5:1 G5:1  F5:1.5 E5:.5 D5:1 B4:1";
// Over Fmaj7 Em7 Dm7 E, leading into the cube.
const char* kPointsTheme =
    "A5:.75 G5:.75 E5:1 C5:1.5  B4:.75 D5:.75 G5:1 E5:1.5  F5:.75 E5:.75 D5:1 A5:1.5  G#5:1.5 "
    "B5:1.5 E6:1";

// Indices past the chord's last tone go on an octave higher: over the triad kAm, 3 is A4 (57 + 12)
// and 5 is E5 (64 + 12), while over the four-note kAm9, 5 is C5 (60 + 12).
const std::vector<int> kArpUp = {0, 1, 2, 3, 1, 2, 3, 4, 2, 3, 4, 5, 3, 2, 1, 0};
const std::vector<int> kArpRoll = {0, 2, 1, 3, 2, 4, 3, 5};

// Kits, from sparse to full.
const Kit kHatsOnly{nullptr, nullptr, "xgogXgogxgogXgog", nullptr, 0.9f, 0.6f};
// Steps count from 0: kick on 0, 4, 8 and 12, clap on 4 and 12, open hat on 2, 6, 10 and 14,
// halfway between the kicks.
const Kit kDisc{
    "x---x---x---x---", "----x-------x---", "xgogxgogxgogxgog", "--x---x---x---x-", 0.95f, 0.7f};
const Kit kMain{
    "x---x---x---x---", "----x-------x---", "g-x-g-x-g-x-g-xo", "--x---x---x---x-", 1.0f, 0.5f};
const Kit kSoft{"x---x---x---x---", nullptr, "--x---x---x---x-", nullptr, 0.6f, 0.3f};
const Kit kPeak{
    "x---x---x---x---", "----x-------x---", "xgoxxgoxxgoxxgox", "--X---X---X---X-", 1.0f, 0.9f};

// This pattern and kBassDrive rest on steps 0, 4, 8 and 12, where the kits put the kick, so bass
// and kick take turns. kBassRolling leaves only step 0 free.
const char* kBassOffbeat = "--x---x---x---x-";
const char* kBassRolling = "-xo-xxo-xxo-xxox";
const char* kBassDrive = "-xxo-xxo-xxo-xxo";

void Intro(Sequencer& s) {
  const Progression p{{2.0, kAm9}};
  Pads(s, p, 2.0, 16.0, 0.3f, 0.05f, 0.45f);
  s.Play(Bus::Bass, Pad, 2.0, 14.0, 45, 0.25f, 0.0f, 0.0f, 0.2f);
  // The dot grid: bell blips on the pentatonic, denser as the grid fills.
  Noise dice(2026);
  const int kPentatonic[] = {69, 72, 74, 76, 79, 81, 84, 86, 88};
  for (double beat = 2.0; beat < 15.5; beat += 0.5) {
    const float density = float((beat - 2.0) / 14.0);
    // A blip sounds with a chance of 35% at beat 2, 65% at beat 9 and about 91% at beat 15, the
    // last pass. The draws come in sequence from a fixed seed, so adding or removing one changes
    // all the later blips.
    if (dice.Unit() > 0.35f + 0.6f * density) continue;
    const int midi = kPentatonic[size_t(dice.Unit() * 9.0f) % 9];
    s.Play(Bus::Arp, Bell, beat, 0.25, midi, 0.12f + 0.18f * density, dice.Next() * 0.7f, 0.3f);
  }
  RiseInto(s, 10.0, 16.0, 0.45f);
}

// One big hit and a held chord, then a bell phrase with no groove under it. The riser and the roll
// both end at 20.5, where Disc enters.
void Title(Sequencer& s) {
  Hit(s, 16.0, 1.0f);
  StabChord(s, kAm9, 16.0, 0.9f);
  s.Play(Bus::Bass, Bass, 16.0, 2.0, 33, 1.0f, 0.0f, 0.4f);
  Pads(s, {{16.0, kAm}}, 16.0, 20.5, 0.45f, 0.5f, 0.3f);
  Melody(s, Bus::Arp, Bell, 17.0, "E6:.5 D6:.5 C6:.5 A5:1", 0.45f, 0.6f);
  RiseInto(s, 17.5, 20.5, 0.7f);
  SnareRoll(s, 19.0, 20.5, 0.25, 0.15f, 0.6f);
}

void Disc(Sequencer& s) {
  // Chords change with the flips at 23.25, 32, 36, 40, 44, 48 and 51.75, and once between them at
  // 28. The bars themselves count from 20, not from the entry at 20.5, which is why the patterns
  // below take 20.0 as their origin.
  const Progression p{{20.5, kAm}, {23.25, kF}, {28.0, kG},  {32.0, kAm}, {36.0, kF},
                      {40.0, kC},  {44.0, kG},  {48.0, kAm}, {51.75, kF}};
  // Entry and the first flip: crash and chord hits, the kick joins on the bar after.
  Hit(s, 20.5, 0.7f);
  StabChord(s, kAm, 20.5, 0.6f);
  Groove(s, 20.0, 20.75, 24.0, kHatsOnly);
  CrashAt(s, 23.25, 0.9f);
  StabChord(s, kF, 23.25, 0.75f);
  s.Play(Bus::Drums, Snare, 23.25, 0.25, 60, 0.9f);
  Groove(s, 20.0, 24.0, 56.0, kDisc);
  BassLine(s, p, 20.0, 20.5, 56.0, kBassOffbeat, 0.9f, 0.35f);
  Pads(s, p, 20.5, 56.0, 0.35f, 0.3f, 0.6f);
  Arp(s, p, 20.5, 56.0, kArpUp, 0.6f, 0.5f, 0.9f);
  // Every cage flip gets a crash and a chord hit; the one at 51.75 pushes the bar.
  for (double flip : {32.0, 36.0, 40.0, 44.0, 48.0, 51.75}) {
    CrashAt(s, flip, 1.0f);
    StabChord(s, ChordAt(p, flip), flip, 0.8f);
  }
  // 51.75 is the last sixteenth of the bar that starts at 48, where kDisc has no kick, so the push
  // needs its own. KickAt takes seconds, hence the conversion.
  s.KickAt(s.Seconds(51.75), 1.0f);
  s.Play(Bus::Drums, Snare, 51.75, 0.25, 60, 0.9f);
  // A breath of high noise on every off-beat keeps the disc's light pulsing.
  for (double beat = 24.0; beat < 56.0; beat += 1.0) {
    if (beat == 51.0) continue;  // room for the push at 51.75
    s.Play(Bus::Drums, Air, beat + 0.5, 0.3, 60, beat < 32.0 ? 0.6f : 0.9f,
           std::sin(float(beat)) * 0.5f, 0.5f);
  }
  RiseInto(s, 28.0, 32.0, 0.5f);
  SnareRoll(s, 54.0, 56.0, 0.25, 0.3f, 0.8f);
}

// Lasts 23 beats, not a whole number of bars: five bars of groove, then three beats without kick
// and hats in which the riser and rolls lead into 79.
void City(Sequencer& s) {
  const Progression p{{56.0, kAm}, {60.0, kF}, {64.0, kC}, {68.0, kG}, {72.0, kAm}, {76.0, kF}};
  Hit(s, 56.0, 0.8f);
  // Starts a sixteenth late because Hit has already put a kick on 56, which would otherwise sound
  // twice. Worker, Cube, CreatureExplosion and EndTunnel do the same.
  Groove(s, 56.0, 56.25, 76.0, kMain);
  BassLine(s, p, 56.0, 56.0, 78.0, kBassRolling, 0.9f, 0.45f);
  Pads(s, p, 56.0, 79.0, 0.35f, 0.4f, 0.7f);
  Melody(s, Bus::Lead, Lead, 56.0, kThemeA, 0.8f, 0.45f);
  Arp(s, p, 64.0, 76.0, kArpRoll, 0.3f, 0.35f, 0.6f);
  // Seven beats, 4 + 3, picking up where kThemeA ends at 72 and finishing exactly on 79.
  Melody(s, Bus::Lead, Lead, 72.0, "E5:.75 A5:.75 G5:1 E5:1.5  C5:1 D5:2", 0.8f, 0.5f);
  RiseInto(s, 72.0, 79.0, 0.8f);
  SnareRoll(s, 76.0, 77.0, 0.5, 0.4f, 0.5f);
  SnareRoll(s, 77.0, 79.0, 0.25, 0.5f, 0.95f);
}

// Bars count from 79 here, so downbeats fall on 79, 83, 87 and so on. The first four chords are
// the F G Em Am that kThemeB is written over; the closing phrase at 95 adds seven beats and ends
// on 102.
void Worker(Sequencer& s) {
  const Progression p{{79.0, kF}, {83.0, kG}, {87.0, kEm}, {91.0, kAm}, {95.0, kF}, {99.0, kG}};
  Hit(s, 79.0, 1.0f);
  StabChord(s, kF, 79.0, 0.8f);
  Groove(s, 79.0, 79.25, 99.0, kMain);
  BassLine(s, p, 79.0, 79.0, 101.0, kBassDrive, 0.95f, 0.55f);
  Pads(s, p, 79.0, 102.0, 0.35f, 0.5f, 0.75f);
  Arp(s, p, 79.0, 99.0, kArpRoll, 0.35f, 0.5f, 0.7f);
  Melody(s, Bus::Lead, Lead, 79.0, kThemeB, 0.85f, 0.55f);
  Melody(s, Bus::Lead, Lead, 95.0, "A5:.5 G5:.5 F5:.5 E5:.5 F5:1 A5:1  B5:1.5 D6:1.5", 0.85f, 0.6f);
  SnareRoll(s, 93.0, 95.0, 0.25, 0.25f, 0.7f);
  CrashAt(s, 95.0, 0.8f);
  SnareRoll(s, 99.0, 102.0, 0.25, 0.4f, 1.0f);
  RiseInto(s, 98.0, 102.0, 0.9f);
}

void Explosions(Sequencer& s) {
  Hit(s, 102.0, 1.0f);
  StabChord(s, kAm, 102.0, 0.9f);
  s.Play(Bus::Bass, Bass, 102.0, 3.0, 33, 1.0f, 0.0f, 0.3f);
  s.Play(Bus::Chords, Pad, 102.0, 6.0, 45, 0.45f, 0.0f, 0.3f, 0.05f);
  // The later explosions, further off: smaller and to the sides.
  const double blasts[] = {104.0, 105.5, 106.5, 107.5};
  for (size_t i = 0; i < 4; ++i) {
    Voice v;
    v.seconds = 2.5;
    // Gives 0.70, 0.58, 0.46 and 0.34.
    v.velocity = 0.7f - 0.12f * float(i);
    s.PlayAt(Bus::Fx, Impact, s.Seconds(blasts[i]), v, i % 2 ? 0.6f : -0.6f);
  }
  // Fade to silence between 51 and 52 s; the points scene starts from nothing.
  s.Level(50.8, 1.0f);
  // Level points are in seconds, not beats, so a change to the tempo map does not move them; they
  // must be retimed by hand. The second zero holds the silence until 52.08, and 10 ms later the
  // level is full again for Points.
  s.Level(51.9, 0.0f);
  s.Level(52.08, 0.0f);
  s.Level(52.09, 1.0f);
}

// Builds in layers: bells, pads and held bass first, hats from 120, the soft kick and the lead
// from 128. The groove stops at 140 and the bass at 142 to make room for the roll and riser into
// 144.
void Points(Sequencer& s) {
  const Progression p{{112.0, kFmaj7}, {116.0, kEm7}, {120.0, kDm7}, {124.0, kAm9},
                      {128.0, kFmaj7}, {132.0, kEm7}, {136.0, kDm7}, {140.0, kE}};
  StabChord(s, kFmaj7, 112.0, 0.45f);
  Pads(s, p, 112.0, 144.0, 0.3f, 0.15f, 0.6f);
  // The root is held for eight sixteenths, or two beats, then rests for two.
  BassLine(s, p, 112.0, 112.0, 128.0, "x=======--------", 0.7f, 0.15f);
  BassLine(s, p, 128.0, 128.0, 142.0, kBassOffbeat, 0.8f, 0.3f);
  Arp(s, p, 112.0, 144.0, kArpUp, 0.35f, 0.1f, 0.7f);
  Melody(s, Bus::Arp, Bell, 112.0, "E6:2 C6:1 A5:1 B5:2 G5:2 F5:1.5 E5:.5 D5:1 C5:1 E5:4", 0.4f,
         0.4f);
  Groove(s, 112.0, 120.0, 128.0, kHatsOnly);
  Groove(s, 112.0, 128.0, 140.0, kSoft);
  Melody(s, Bus::Lead, Lead, 128.0, kPointsTheme, 0.55f, 0.25f);
  SnareRoll(s, 140.0, 144.0, 0.25, 0.2f, 0.9f);
  RiseInto(s, 140.0, 144.0, 0.8f);
}

void Cube(Sequencer& s) {
  // E at 160 is the dominant of A minor, so the four beats before the drop pull towards the Am at
  // 164.
  const Progression p{{144.0, kAm}, {148.0, kF}, {152.0, kC}, {156.0, kG}, {160.0, kE},
                      {164.0, kAm}, {168.0, kF}, {172.0, kC}, {174.0, kG}};
  Hit(s, 144.0, 0.9f);
  // The drums stop at 156, eight beats before the drop, and the rolls take over.
  Groove(s, 144.0, 144.25, 156.0, kMain);
  BassLine(s, p, 144.0, 144.0, 160.0, kBassRolling, 0.9f, 0.4f);
  // The bars grow into place: everything narrows and rises into the drop.
  BassLine(s, p, 144.0, 160.0, 164.0, "x-x-x-x-x-x-xxxx", 0.8f, 0.7f);
  Pads(s, p, 144.0, 164.0, 0.35f, 0.2f, 0.9f);
  Arp(s, p, 148.0, 164.0, kArpUp, 0.45f, 0.2f, 1.0f);
  // The three rolls double in rate each time: 2, 4, then 8 hits a beat.
  SnareRoll(s, 156.0, 160.0, 0.5, 0.3f, 0.55f);
  SnareRoll(s, 160.0, 162.0, 0.25, 0.55f, 0.8f);
  SnareRoll(s, 162.0, 164.0, 0.125, 0.6f, 0.75f);
  RiseInto(s, 152.0, 164.0, 0.7f);
  // The drop.
  Hit(s, 164.0, 1.0f);
  Groove(s, 164.0, 164.25, 176.0, kPeak);
  BassLine(s, p, 164.0, 164.0, 176.0, kBassDrive, 0.95f, 0.55f);
  Pads(s, p, 164.0, 176.0, 0.4f, 0.6f, 0.8f);
  Melody(s, Bus::Lead, Lead, 164.0, kThemeA, 0.85f, 0.6f);
  RiseInto(s, 172.0, 176.0, 0.8f);
}

void CreatureExplosion(Sequencer& s) {
  const Progression p{{176.0, kAm}, {180.0, kF},  {184.0, kC}, {188.0, kG}, {192.0, kAm},
                      {196.0, kF},  {200.0, kDm}, {204.0, kE}, {208.0, kAm}};
  Hit(s, 176.0, 1.0f);
  StabChord(s, kAm, 176.0, 0.9f);
  Groove(s, 176.0, 176.25, 208.0, kPeak);
  BassLine(s, p, 176.0, 176.0, 208.0, kBassDrive, 1.0f, 0.6f);
  Pads(s, p, 176.0, 212.0, 0.4f, 0.6f, 0.5f);
  Arp(s, p, 176.0, 208.0, kArpRoll, 0.35f, 0.6f, 0.8f);
  // Up 12 semitones, an octave above the same theme in City. It fills 176 to 192 and the answer
  // 192 to 208, where the groove ends.
  Melody(s, Bus::Lead, Lead, 176.0, kThemeA, 0.9f, 0.65f, 12);
  Melody(s, Bus::Lead, Lead, 192.0, kThemeAnswer, 0.9f, 0.7f, 12);
  for (double bar : {184.0, 192.0, 200.0}) CrashAt(s, bar, 0.8f);
  SnareRoll(s, 190.0, 192.0, 0.25, 0.25f, 0.75f);
  SnareRoll(s, 206.0, 208.0, 0.25, 0.3f, 0.75f);
  CrashAt(s, 208.0, 0.9f, 2.0);
  // Groove leaves out its end beat, so the closing kick on 208 is placed here.
  s.KickAt(s.Seconds(208.0), 0.9f);
}

// Three bars, the exact length of kLoveTheme. Dm7 and E share the last one, and the E is left
// unresolved for EndTunnel to pick up.
void Love(Sequencer& s) {
  const Progression p{{212.0, kFmaj7}, {216.0, kEm7}, {220.0, kDm7}, {222.0, kE}};
  s.KickAt(s.Seconds(212.0), 0.6f);
  CrashAt(s, 212.0, 0.4f, 2.0);
  Pads(s, p, 212.0, 224.0, 0.3f, 0.35f, 0.6f);
  BassLine(s, p, 212.0, 212.0, 224.0, "x=======x=======", 0.55f, 0.2f);
  Melody(s, Bus::Lead, Lead, 212.0, kLoveTheme, 0.5f, 0.3f);
  // The last argument doubles the step to half a beat, so the arpeggio runs in eighths.
  Arp(s, p, 212.0, 224.0, kArpRoll, 0.25f, 0.2f, 0.5f, 0.5);
  SnareRoll(s, 222.0, 224.0, 0.25, 0.3f, 0.9f);
  RiseInto(s, 219.0, 224.0, 0.8f);
}

void EndTunnel(Sequencer& s) {
  // Opens on F: the love scene's E resolves deceptively, a lift into the last run.
  const Progression p{{224.0, kF}, {228.0, kG}, {232.0, kEm}, {236.0, kAm},
                      {240.0, kF}, {244.0, kG}, {248.0, kAm}};
  Hit(s, 224.0, 1.0f);
  StabChord(s, kF, 224.0, 1.0f);
  Groove(s, 224.0, 224.25, 248.0, kPeak);
  BassLine(s, p, 224.0, 224.0, 248.0, kBassDrive, 1.0f, 0.7f);
  Pads(s, p, 224.0, 248.0, 0.45f, 0.8f, 0.9f);
  Arp(s, p, 224.0, 248.0, kArpUp, 0.4f, 0.8f, 1.0f);
  Melody(s, Bus::Lead, Lead, 224.0, kThemeB, 0.9f, 0.8f);
  // kThemeB ends at 240; these eight beats carry the lead to 248, where Outro begins.
  Melody(s, Bus::Lead, Lead, 240.0, "A5:.5 G5:.5 F5:.5 E5:.5 F5:1 A5:1  B5:1 G5:1 D6:2", 0.9f,
         0.8f);
  // Broadband wash for the tunnel: a crash every bar and stabs on the off-beats.
  for (double bar = 228.0; bar < 248.0; bar += 4.0) CrashAt(s, bar, 0.7f);
  // Looking up the chord at each beat keeps the stabs with the harmony: 227.5 still gets F, 228.5
  // already G.
  for (double beat = 224.5; beat < 248.0; beat += 1.0) StabChord(s, ChordAt(p, beat), beat, 0.3f);
  SnareRoll(s, 246.0, 248.0, 0.25, 0.5f, 1.0f);
}

void Outro(Sequencer& s) {
  const Progression p{{248.0, kAm}, {252.0, kF}, {254.0, kAm9}};
  Hit(s, 248.0, 0.9f);
  StabChord(s, kAm, 248.0, 0.8f);
  Pads(s, p, 248.0, 266.0, 0.45f, 0.6f, 0.1f);
  // Two long notes replace the bass line, so A stays under the F chord at 252 as well. The second
  // starts with the credits at 254.
  s.Play(Bus::Bass, Bass, 248.0, 6.0, 33, 0.8f, 0.0f, 0.2f);
  s.Play(Bus::Bass, Bass, 254.0, 12.0, 33, 0.6f, 0.0f, 0.1f);
  Melody(s, Bus::Lead, Lead, 248.0, "E5:1.5 D5:.5 C5:1 B4:1  C5:2", 0.6f, 0.4f);
  // The credits: one last bell chord.
  for (int midi : {69, 72, 76, 83}) s.Play(Bus::Arp, Bell, 254.0, 1.0, midi + 12, 0.5f, 0.0f, 0.5f);
  Arp(s, p, 254.0, 266.0, kArpRoll, 0.25f, 0.3f, 0.0f, 0.5);
  s.Level(119.5, 1.0f);
  // Silence comes 0.2 s before the end, whatever kSongSeconds is, but the fade's start at 119.5 s
  // is fixed and must stay earlier than this point.
  s.Level(kSongSeconds - 0.2, 0.0f);
}

}  // namespace

// Sections write at absolute beats, so a part's place in the song comes from its beat numbers, not
// from the order of these calls.
void ComposeSong(Sequencer& song) {
  Intro(song);
  Title(song);
  Disc(song);
  City(song);
  Worker(song);
  Explosions(song);
  Points(song);
  Cube(song);
  CreatureExplosion(song);
  Love(song);
  EndTunnel(song);
  Outro(song);
}

}  // namespace music
