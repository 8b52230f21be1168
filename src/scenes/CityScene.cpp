/*
 * Hands all its drawing to a Backdrop built from the city picture.
 */
#include "scenes/CityScene.h"

#include "common/PictureFiles.h"
#include "effects/Backdrop.h"

CityScene::CityScene() : backdrop(new Backdrop(Pictures::kCity)) {}

void CityScene::Draw(double t) { backdrop->Draw(t); }
