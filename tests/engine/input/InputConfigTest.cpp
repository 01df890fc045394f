// The input layer knows the names it was given and no others.
#include "engine/input/InputConfig.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::InputConfig;
using engine::InputFeed;

InputConfig Named(std::vector<std::string> axes, std::vector<std::string> buttons) {
    InputConfig config;
    config.axes = std::move(axes);
    config.buttons = std::move(buttons);
    return config;
}

}  // namespace

TEST(InputConfig, OnlyTheInstalledNamesAreKnownAndAnotherInstallReplacesThem) {
    InputConfig::Install(Named({"Lean", "Glance"}, {"Crouch"}));
    InputFeed::SetAxis("Glance", 0.25f);
    InputFeed::PressButton("Crouch");
    EXPECT_EQ(Input::Axis("Glance"), 0.25f);
    EXPECT_TRUE(Input::ButtonHeld("Crouch"));

    InputConfig::Install(Named({"Glance"}, {"Wave", "Crouch"}));
    EXPECT_EQ(Input::Axis("Glance"), 0.0f);        // a new install starts from rest
    EXPECT_FALSE(Input::ButtonHeld("Crouch"));
    engine::Debug::Capture log;
    InputFeed::SetAxis("Lean", 1.0f);
    EXPECT_EQ(Input::Axis("Lean"), 0.0f);          // gone with the old configuration
    EXPECT_TRUE(log.Contains("\"Lean\""));
    InputFeed::PressButton("Wave");
    EXPECT_TRUE(Input::ButtonPressed("Wave"));
    EXPECT_FALSE(Input::ButtonHeld("Crouch"));     // buttons are told apart by name, not by place
    InputConfig::Install({});
}

TEST(InputConfig, ResetKeepsTheNames) {
    InputConfig::Install(Named({"Lean"}, {"Crouch"}));
    InputFeed::SetAxis("Lean", -1.0f);
    InputFeed::Reset();
    engine::Debug::Capture log;
    EXPECT_EQ(Input::Axis("Lean"), 0.0f);
    InputFeed::SetAxis("Lean", 0.5f);
    EXPECT_EQ(Input::Axis("Lean"), 0.5f);
    EXPECT_TRUE(log.lines().empty());
    InputConfig::Install({});
}
