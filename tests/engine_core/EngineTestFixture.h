// Fixture for engine-core tests: a fresh director (768 x 1024 frame and design, no renderer) per test,
// with the autorelease pool drained and everything dropped afterwards.
#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tk::Director::reset();
        director()->setFrameSize(768, 1024);
        director()->setDesignResolutionSize(768, 1024, tk::ResolutionPolicy::NO_BORDER);
    }
    void TearDown() override { tk::Director::reset(); }

    static tk::Director* director() { return tk::Director::getInstance(); }
    // A running scene to hang nodes on.
    tk::Scene* runScene() {
        tk::Scene* scene = tk::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }
    // n frames of dt seconds.
    static void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
    }
};
