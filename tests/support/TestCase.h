#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/MainLoop.h"
#include "tests/support/TemporaryHome.h"

namespace platform::testing {

// The base of every test fixture. Each test gets:
//  - a fresh temporary home ($CORVANTA_HOME),
//  - a manual clock at kFixedTestDate (2025-06-15 10:00:00 UTC),
//  - locale "en_US", preferred languages {"en"} and time zone "UTC",
//  - the gtest thread as the main thread,
// and resetProcess() when it ends (after the derived fixture's members are gone).
class TestCase : public ::testing::Test {
protected:
    TestCase();
    ~TestCase() override;

    const std::filesystem::path& homePath() const { return home_->path(); }

private:
    std::unique_ptr<TemporaryHome> home_;
};

}  // namespace platform::testing
