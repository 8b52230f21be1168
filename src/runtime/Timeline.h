#pragma once
#include <string>
#include <vector>

// Builds every scene of the scene table once, in its building order. Needs a current GL
// context.
void CreateScenes();

// The pictures CreateScenes loads, in the order it loads them (for the prefetch).
const std::vector<std::string>& ScenePictures();

// Clears the screen, sets the shared projection and swaying camera, and draws every
// scene whose window holds t, in table order (a later row is drawn over an earlier one).
void RenderFrame(double t);

// The frame around the scene draws: clear, push the perspective and the camera for t;
// EndFrame pops both and leaves GL_MODELVIEW current.
void BeginFrame(double t);
void EndFrame();

// The names of the scenes whose window holds t, in drawing order.
std::vector<std::string> ActiveScenes(double t);
