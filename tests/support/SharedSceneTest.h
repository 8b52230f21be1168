#pragma once
// A fixture for the tests of one scene: the scene is built on the first test that runs,
// once the window is open, and kept to the end, as the demo keeps its scenes.

#include <gtest/gtest.h>

#include "GLTestContext.h"

template <typename SceneType>
class SharedSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireGLContext();
    ASSERT_FALSE(HasFatalFailure());
    if (!scene) scene = Build();
  }

  // How the scene is made; a fixture that looks at what making it does overrides this.
  virtual SceneType* Build() { return new SceneType; }

  static SceneType* scene;
};

template <typename SceneType>
SceneType* SharedSceneTest<SceneType>::scene = nullptr;
