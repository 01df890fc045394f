// A clean engine for each test: clocks at zero, no scenes, a seeded generator, and a Recorder
// component that writes each hook it hears into a shared journal.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneManager::Reset();
        engine::Random::Seed(1234);
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::Time::Reset();
    }
    engine::Scene& scene() { return engine::SceneManager::GetActiveScene(); }

    engine::Loop loop;
};

class Recorder : public engine::Component {
public:
    // FixedUpdate is noted only when asked: most tests run frames of many fixed steps.
    Recorder(std::vector<std::string>& journal, std::string label, bool noteFixedSteps = false)
        : journal_(journal), label_(std::move(label)), noteFixedSteps_(noteFixedSteps) {}

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void FixedUpdate() override {
        if (noteFixedSteps_) Write("FixedUpdate");
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
    bool noteFixedSteps_;
};
