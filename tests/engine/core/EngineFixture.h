// A clean engine for each test: clocks at zero, no scenes, a seeded generator, and a Recorder
// component that writes each hook it hears into a shared journal.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneLoader::Reset();
        engine::Random::Seed(1234);
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
    }
    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }

    engine::Loop loop;
};

class Recorder : public engine::Component {
public:
    // OnPhysicsStep is noted only when asked: most tests run frames of many fixed steps.
    Recorder(std::vector<std::string>& journal, std::string label, bool noteFixedSteps = false)
        : journal_(journal), label_(std::move(label)), noteFixedSteps_(noteFixedSteps) {}

    void OnCreate() override { Write("OnCreate"); }
    void OnActivated() override { Write("OnActivated"); }
    void OnFirstFrame() override { Write("OnFirstFrame"); }
    void OnFrame() override { Write("OnFrame"); }
    void OnPhysicsStep() override {
        if (noteFixedSteps_) Write("OnPhysicsStep");
    }
    void OnAfterFrame() override { Write("OnAfterFrame"); }
    void OnDeactivated() override { Write("OnDeactivated"); }
    void OnRemoved() override { Write("OnRemoved"); }

    void Write(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
    bool noteFixedSteps_;
};
