/*
 * Lists the scenes in drawing order and gives each its time window, building rank, build function,
 * pictures and bench moments. SceneTable hands out one shared, constant vector, and BuildingOrder
 * gives pointers into that same vector sorted by rank, so both orders describe the same rows. A
 * row's position decides what is drawn over what, while its rank decides when it is constructed,
 * so moving a row and changing its rank have different effects.
 */
#include "runtime/SceneTable.h"

#include <algorithm>
#include <cstdio>

#include "common/CueSheet.h"
#include "common/PictureFiles.h"
#include "scenes/CityScene.h"
#include "scenes/CreatureExplosionScene.h"
#include "scenes/CreatureScene.h"
#include "scenes/CubeScene.h"
#include "scenes/DiscScene.h"
#include "scenes/EndScene.h"
#include "scenes/LoveScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/PointsScene.h"
#include "scenes/TitleScene.h"
#include "scenes/WorkerScene.h"

using namespace Cue;

namespace {

// Gives each scene type a plain function that fits SceneRow::build. The object is created only
// when that pointer is called, and the caller receives the ownership.
template <class S>
Scene* Build() {
  return new S();
}

// Prints its progress line before the constructor runs; with rank 5 it comes after points (4) and
// before opening (6).
Scene* BuildDisc() {
  std::printf("instantiating disc\n");
  return new DiscScene();
}

}  // namespace

// The static vector is filled on the first call and never changed, so row addresses stay valid for
// the whole run. Where Through meets After, the shared moment goes to the earlier row: at t =
// kCityFrom disc holds and city does not. Where Before meets After, neither row has it: at t =
// kExplosionFrom both cube and explosion are off.
const std::vector<SceneRow>& SceneTable() {
  using namespace Pictures;  // kCredits alone would be Cue's moment: the picture is qualified
  // Windows exactly as timed to the music: strict or inclusive bounds matter.
  // clang-format off
  static const std::vector<SceneRow> rows = {
      // name       window                                   built  how
      //            pictures                                 bench from, to, reference moment
      {"opening",   Before(kOpeningUntil),                     6,   Build<OpeningScene>,
                    {},                                      Showcase{0.5, 6.4, 3.0}},
      {"title",     After(kTitleFrom).Before(kDiscFrom),       9,   Build<TitleScene>,
                    {kLogo},                                 Showcase{6.6, 8.9, 7.0}},
      {"disc",      From(kDiscFrom).Through(kCityFrom),        5,   BuildDisc,
                    {},                                      Showcase{9.2, 25.4, 15.0}},
      {"city",      After(kCityFrom).Before(kCityUntil),       3,   Build<CityScene>,
                    {kCity},                                 Showcase{25.6, 36.2, 30.0}},
      {"creature",  After(kCityFrom).Before(kCityUntil),       8,   Build<CreatureScene>,
                    {},                                      std::nullopt},
      {"worker",    After(kWorkerFrom).Through(kPointsFrom),   1,   Build<WorkerScene>,
                    {kMackerel},                             Showcase{36.6, 52.0, 45.0}},
      {"points",    After(kPointsFrom).Through(kCubeFrom),     4,   Build<PointsScene>,
                    {kEnvMap, kHallenbad},                   Showcase{52.2, 66.9, 60.0}},
      {"cube",      After(kCubeFrom).Before(kExplosionFrom),   2,   Build<CubeScene>,
                    {kAbandoned, kBlackPickle},              Showcase{67.1, 81.7, 75.0}},
      {"explosion", After(kExplosionFrom).Before(kLoveFrom),   10,  Build<CreatureExplosionScene>,
                    {kShore},                                Showcase{81.9, 98.5, 90.0}},
      {"love",      After(kLoveFrom).Before(kEndFrom),         7,   Build<LoveScene>,
                    {kDirt, kLove, kLove2},                  Showcase{98.7, 104.1, 101.0}},
      {"end",       After(kEndFrom),                           11,  Build<EndScene>,
                    {Pictures::kCredits},                    Showcase{104.3, kDemoEnd, 110.0}},
  };
  // clang-format on
  return rows;
}

// Sorts pointers rather than rows, which leaves the table in drawing order and lets a caller
// recover a row's index from its address. Worker, rank 1, comes first although it is the sixth
// row.
std::vector<const SceneRow*> BuildingOrder() {
  std::vector<const SceneRow*> order;
  for (const SceneRow& row : SceneTable()) order.push_back(&row);
  // std::sort does not keep the order of equal elements, so ranks must stay distinct for a fixed
  // building order.
  std::sort(order.begin(), order.end(),
            [](const SceneRow* a, const SceneRow* b) { return a->buildRank < b->buildRank; });
  return order;
}
