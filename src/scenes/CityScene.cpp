#include "scenes/CityScene.h"

#include "effects/Backdrop.h"

CityScene::CityScene() : backdrop(new Backdrop("images/city-1.png")) {}

void CityScene::Draw(double t) { backdrop->Draw(t); }
